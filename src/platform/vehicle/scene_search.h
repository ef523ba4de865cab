#pragma once

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class Object;
class Vehicle;
class World;

/// The first component for which `matches` holds, on an object active in
/// the scene, in load order: the survivors' scene, then each loaded scene,
/// depth first in file order.
Component* find_first_in_scenes(World& world, bool (*matches)(const Component&));

/// The first component of type T found as above; nullptr when none.
template <class T>
T* find_first_in_scenes(World& world) {
  return static_cast<T*>(find_first_in_scenes(
      world, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

/// The nearest component of type T on `from` or an object above it; nullptr
/// when none. A machine's sound objects find their machine's parts this way.
template <class T>
T* find_up(Object& from) {
  for (Object* at = &from; at != nullptr; at = at->parent()) {
    if (T* found = at->get_component<T>()) {
      return found;
    }
  }
  return nullptr;
}

/// `chosen` when it names a live component, else the nearest T from `from`
/// up, which `chosen` then keeps.
template <class T>
T* chosen_or_up(Ref<T>& chosen, Object& from) {
  if (T* kept = chosen.get()) {
    return kept;
  }
  T* found = find_up<T>(from);
  if (found != nullptr) {
    chosen = Ref<T>(*found);
  }
  return found;
}

/// "The first vehicle found in the scene".
Vehicle* find_first_vehicle(World& world);

}  // namespace engine
