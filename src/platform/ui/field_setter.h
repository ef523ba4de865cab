#pragma once

#include <cassert>
#include <string_view>
#include <typeinfo>

#include "platform/core/field_traits.h"
#include "platform/core/registry.h"

namespace engine {

/// Makes writes to the registered field `field_name` of T (scene data, the
/// automation protocol) go through `apply(T&, F)` instead of straight into the
/// member, so they obey the same rules as game code. Call it right after T's
/// registration chain.
template <class T, class F, class Apply>
void set_field_through(Registry& registry, std::string_view field_name, Apply apply) {
  const ComponentType* registered = registry.find(typeid(T));
  assert(registered != nullptr && "register the type before routing its fields");
  for (const auto& type : registry.types()) {
    if (type.get() != registered) {
      continue;
    }
    for (FieldInfo& field : type->fields) {
      if (field.name == field_name) {
        field.set = [apply](Component& component, const Value& value) {
          F parsed{};
          FieldTraits<F>::from_value(value, parsed);
          apply(static_cast<T&>(component), parsed);
        };
        return;
      }
    }
  }
  assert(false && "routed field is not registered");
}

}  // namespace engine
