#include "platform/vehicle/scene_search.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {

Component* search(const Object& object, bool (*matches)(const Component&)) {
  if (!object.active_in_hierarchy()) {
    return nullptr;
  }
  for (const auto& component : object.components()) {
    if (matches(*component)) {
      return component.get();
    }
  }
  for (const auto& child : object.children()) {
    if (Component* found = search(*child, matches)) {
      return found;
    }
  }
  return nullptr;
}

Component* search(const Scene& scene, bool (*matches)(const Component&)) {
  for (const auto& root : scene.roots()) {
    if (Component* found = search(*root, matches)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

Component* find_first_in_scenes(World& world, bool (*matches)(const Component&)) {
  if (Component* found = search(world.scenes().survivors(), matches)) {
    return found;
  }
  for (const Scene* scene : world.scenes().loaded_scenes()) {
    if (Component* found = search(*scene, matches)) {
      return found;
    }
  }
  return nullptr;
}

Vehicle* find_first_vehicle(World& world) {
  return find_first_in_scenes<Vehicle>(world);
}

}  // namespace engine
