/*
 * Searches active objects for the first component that passes a test; the typed form also accepts
 * derived types.
 */
#include "platform/vehicle/scene_search.h"

#include "platform/core/world/world.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

Component* find_first_in_scenes(World& world, bool (*matches)(const Component&)) {
  Component* found = nullptr;
  world.scenes().for_each_component(ComponentReach::active_objects, [&](Component& c) {
    if (matches(c)) {
      found = &c;
      // Going on would let a later match overwrite this one.
      return false;
    }
    return true;
  });
  return found;
}

Vehicle* find_first_vehicle(World& world) {
  return find_first_in_scenes<Vehicle>(world);
}

}  // namespace engine
