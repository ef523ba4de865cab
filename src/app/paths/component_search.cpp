/*
 * Finds the k-th component of a type by counting matches while the world visits its components.
 */
#include "app/paths/component_search.h"

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace app {

engine::Component* find_component(engine::World& world, const engine::ComponentType& type,
                                  std::size_t k, std::size_t& count) {
  std::size_t seen = 0;
  engine::Component* found = nullptr;
  world.scenes().for_each_component(engine::ComponentReach::all, [&](engine::Component& c) {
    // seen goes up only on a match. Returning false ends the visit, so count is the full total
    // only when nothing was found.
    if (type.matches(c) && seen++ == k) {
      found = &c;
      return false;
    }
    return true;
  });
  count = seen;
  return found;
}

}  // namespace app
