#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

/// Small helpers the road scene's controllers use to switch scene objects.
namespace road_levels {

inline void show(const engine::Ref<engine::Object>& object) {
  object->set_active(true);
}
inline void hide(const engine::Ref<engine::Object>& object) {
  object->set_active(false);
}
inline void show(engine::Object& object) {
  object.set_active(true);
}
inline void hide(engine::Object& object) {
  object.set_active(false);
}

/// Makes the rigid body on `body_owner` kinematic (true) or dynamic (false).
void set_kinematic(const engine::Ref<engine::Object>& body_owner, bool kinematic);

/// Entry `index` of a list of handles; a short list or an empty entry throws
/// MissingReference naming the list, so the error line says which slot the
/// scene lacks.
template <class T>
T& entry(const std::vector<engine::Ref<T>>& list, std::size_t index, std::string_view list_name) {
  if (index >= list.size()) {
    throw engine::MissingReference(std::string(list_name) + " has no entry " +
                                   std::to_string(index) + " (it holds " +
                                   std::to_string(list.size()) + ")");
  }
  T* target = list[index].get();
  if (target == nullptr) {
    throw engine::MissingReference(std::string(list_name) + " entry " + std::to_string(index) +
                                   " is not set or is gone");
  }
  return *target;
}

}  // namespace road_levels
