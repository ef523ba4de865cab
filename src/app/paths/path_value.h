#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

/// The value at `path` now as JSON, or nullopt while the path names nothing
/// (an object not loaded yet, an empty handle on the way). For waits, which
/// check the path again after each frame.
std::optional<nlohmann::json> current_value(engine::World& world, std::string_view path);

}  // namespace app
