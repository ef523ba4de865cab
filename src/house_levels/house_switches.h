#pragma once

#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"

/// How the house scene's components switch the objects their fields name.
/// An empty field throws MissingReference naming it, so the error line says
/// which field the scene lacks.
namespace house_levels {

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

}  // namespace house_levels
