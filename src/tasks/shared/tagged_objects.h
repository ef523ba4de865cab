#pragma once

#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace tasks {

/// Every object tagged `tag` that is active in the scene, in load order: the
/// survivors' scene, then each loaded scene, depth first in file order.
std::vector<engine::Ref<engine::Object>> objects_tagged(engine::World& world, std::string_view tag);

}  // namespace tasks
