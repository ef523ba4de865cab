#pragma once

#include <optional>
#include <string_view>

#include "app/path_place.h"

namespace engine {
class World;
}

namespace app {

/// Whether `group` starts a global path (`Time`, `Audio`, `Quality`,
/// `Skybox`, `App`, `Device`).
bool is_global_group(std::string_view group);

/// Whether `group.name` is one of the globals.
bool is_known_global(std::string_view group, std::string_view name);

/// The global `group.name` (`Time.timeScale`, `Device.ramMB`, ...). Throws
/// PathError for an unknown name or a missing engine service.
Place global_value(engine::World& world, std::string_view group, std::string_view name);

}  // namespace app
