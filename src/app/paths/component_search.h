#pragma once

#include <cstddef>

namespace engine {
class Component;
class World;
struct ComponentType;
}  // namespace engine

namespace app {

/// The `k`-th live component of `type` (or of a type derived from it) in load
/// order: the survivors' scene first, then each loaded scene in load order,
/// depth first in file order, active or not. nullptr when there are fewer;
/// `count` then holds how many there are.
engine::Component* find_component(engine::World& world, const engine::ComponentType& type,
                                  std::size_t k, std::size_t& count);

}  // namespace app
