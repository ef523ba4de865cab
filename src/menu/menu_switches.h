#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

/// Small helpers the menu's components use to switch scene objects.
namespace menu {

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

/// Child `index` of a button; a button without it throws MissingReference
/// naming the button and what the child is for.
inline engine::Object& part(const engine::Object& button, std::size_t index,
                            std::string_view what) {
  if (index >= button.child_count()) {
    throw engine::MissingReference(button.path() + " has no child " + std::to_string(index) +
                                   " (its " + std::string(what) + ")");
  }
  return button.child(index);
}

/// The component T of a button; a button without one throws MissingReference.
template <class T>
T& part(const engine::Object& button, std::string_view what) {
  T* found = button.get_component<T>();
  if (found == nullptr) {
    throw engine::MissingReference(button.path() + " has no " + std::string(what));
  }
  return *found;
}

/// Entry `index` of a list of object handles; a short list or an empty
/// entry throws MissingReference naming the list.
inline engine::Object& entry(const std::vector<engine::Ref<engine::Object>>& list,
                             std::size_t index, std::string_view list_name) {
  if (index >= list.size()) {
    throw engine::MissingReference(std::string(list_name) + " has no entry " +
                                   std::to_string(index) + " (it holds " +
                                   std::to_string(list.size()) + ")");
  }
  engine::Object* target = list[index].get();
  if (target == nullptr) {
    throw engine::MissingReference(std::string(list_name) + " entry " + std::to_string(index) +
                                   " is not set or is gone");
  }
  return *target;
}

}  // namespace menu
