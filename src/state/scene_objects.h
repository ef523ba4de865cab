#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

/// How game components reach the scene objects their fields name. Every
/// lookup of a field, list entry or part that the scene lacks throws
/// MissingReference naming it; the error boundary adds the component and its
/// object, so the error line says which field of which object to fix.
///
/// A component names its own fields plainly ("rcc_c"); fields of another
/// component carry their owner ("GameManager.rcc_c").
namespace scene_objects {

/// The target of reference field `field`.
template <class T>
T& need(const engine::Ref<T>& ref, std::string_view field) {
  T* target = ref.get();
  if (target == nullptr) {
    throw engine::MissingReference(std::string(field) +
                                   (ref.id().generation == 0 ? " is not set" : " is gone"));
  }
  return *target;
}

inline void show(const engine::Ref<engine::Object>& ref, std::string_view field) {
  need(ref, field).set_active(true);
}
inline void hide(const engine::Ref<engine::Object>& ref, std::string_view field) {
  need(ref, field).set_active(false);
}
inline void show(engine::Object& object) {
  object.set_active(true);
}
inline void hide(engine::Object& object) {
  object.set_active(false);
}

/// Entry `index` of list field `list_name`; a short list or an empty entry
/// throws.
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

/// Child `index` of `owner`; `what` says what the child is for.
inline engine::Object& child(const engine::Object& owner, std::size_t index,
                             std::string_view what) {
  if (index >= owner.child_count()) {
    throw engine::MissingReference(owner.path() + " has no child " + std::to_string(index) +
                                   " (its " + std::string(what) + ")");
  }
  return owner.child(index);
}

/// The component T on `owner`; `what` names it in the error.
template <class T>
T& component(const engine::Object& owner, std::string_view what) {
  T* found = owner.get_component<T>();
  if (found == nullptr) {
    throw engine::MissingReference(owner.path() + " has no " + std::string(what));
  }
  return *found;
}

/// Makes the rigid body on `body_owner` kinematic (true), so physics no
/// longer moves it, or dynamic again (false).
void set_kinematic(engine::Object& body_owner, bool kinematic);
/// The same for the object of reference field `field`.
inline void set_kinematic(const engine::Ref<engine::Object>& ref, std::string_view field,
                          bool kinematic) {
  set_kinematic(need(ref, field), kinematic);
}

}  // namespace scene_objects
