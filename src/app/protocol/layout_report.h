#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

/// The canvas of `world` laid out on a window of `width` x `height` pixels
/// (with the strips of the banners shown now): every visible piece with its
/// rectangle in window pixels, kind, caption, whether it takes input and
/// what covers it, and the layout's problems.
nlohmann::json layout_report(engine::World& world, int width, int height);

}  // namespace app
