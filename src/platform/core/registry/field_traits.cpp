/*
 * Holds the non-template half of field conversion: raising errors, naming types and moving handler
 * bindings to and from Values. A binding travels as a list of target, method and argument, and the
 * two conversion functions must keep that order in step. Type names are looked up in the process
 * registry, so they depend on what has been registered when they are asked for.
 */
#include "platform/core/registry/field_traits.h"

#include <cstdint>

#include "platform/core/registry/registry.h"

namespace engine {

void throw_field_error(const std::string& message) {
  throw FieldError(message);
}

std::string registered_name_of(const std::type_info& type) {
  if (const ComponentType* found = registry().find(type)) {
    return found->name;
  }
  // An unregistered type falls back to the general name, so error texts can still be built.
  return "Component";
}

Value handler_call_to_value(const HandlerCall& call) {
  // Stays null when the call has no argument, so the list has three entries either way.
  Value argument;
  if (const auto* s = std::get_if<std::string>(&call.argument)) {
    argument = *s;
  } else if (const auto* i = std::get_if<int>(&call.argument)) {
    argument = *i;
  } else if (const auto* f = std::get_if<float>(&call.argument)) {
    argument = *f;
  }
  return Value::List{Value(call.target), Value(call.method), argument};
}

HandlerCall handler_call_from_value(const Value& value) {
  const auto* list = value.get_if<Value::List>();
  if (list == nullptr || list->size() != 3) {
    throw_field_error("expects a handler binding");
  }
  HandlerCall call;
  if (const auto* target = (*list)[0].get_if<Ref<Component>>()) {
    call.target = *target;
  } else if (!(*list)[0].is_null()) {
    throw_field_error("handler binding target must be a component");
  }
  const auto* method = (*list)[1].get_if<std::string>();
  if (method == nullptr) {
    throw_field_error("handler binding needs a method name");
  }
  call.method = *method;
  const Value& argument = (*list)[2];
  if (const auto* s = argument.get_if<std::string>()) {
    call.argument = *s;
  } else if (const auto* i = argument.get_if<std::int64_t>()) {
    // Checked before narrowing to int: 3000000000 fits the 64-bit Value but throws here instead of
    // changing its value.
    if (*i < INT32_MIN || *i > INT32_MAX) {
      throw_field_error("handler binding argument out of range");
    }
    call.argument = static_cast<int>(*i);
  } else if (const auto* d = argument.get_if<double>()) {
    call.argument = static_cast<float>(*d);
  }
  return call;
}

std::string TypeDesc::referenced_type_name() const {
  // Looks the name up at the time of the call. `ref_type` was filled when the description was
  // built, and would hold the fallback name if the type was registered later.
  if (ref_cpp != nullptr) {
    return registered_name_of(*ref_cpp);
  }
  return ref_type;
}

std::string TypeDesc::describe() const {
  switch (kind) {
    case ValueKind::boolean:
      return "boolean";
    case ValueKind::integer:
      return "integer";
    case ValueKind::real:
      return "number";
    case ValueKind::string:
      return "string";
    case ValueKind::vec3:
      return "vector";
    case ValueKind::color:
      return "colour";
    case ValueKind::object_ref:
      return "object";
    case ValueKind::component_ref:
      return referenced_type_name();
    case ValueKind::handler_call:
      return "handler binding";
    case ValueKind::list:
      // Recurses through the element type, so a list of integer lists reads "list of list of
      // integer".
      return "list of " + (element ? element->describe() : std::string("?"));
  }
  return "?";
}

}  // namespace engine
