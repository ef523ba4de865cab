#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// value.h needs Object and Component complete.
#include "platform/core/object.h"
#include "platform/core/registry/value.h"

namespace engine {

struct ComponentType;
class Component;

/// JSON that does not fit a declared type. `where` locates the bad part inside
/// the value ("[2].method"; empty for the value as a whole).
class ValueJsonError : public std::runtime_error {
 public:
  ValueJsonError(std::string where, std::string message);
  const std::string& where() const { return where_; }
  /// What was expected and what was found.
  const std::string& message() const { return message_; }

 private:
  std::string where_;
  std::string message_;
};

/// Turns a reference string ("/Root/Child", "#id", either with ":Type") into a
/// Value holding a Ref<Object> or Ref<Component> for a field of type `want`.
/// Throws (any std::exception) when the reference does not resolve.
using ReferenceResolver = std::function<Value(const std::string& text, const TypeDesc& want)>;

/// A value as JSON: handles as {"object", "path", "active"} or
/// {"type", "object", "enabled"}, empty or dead handles as null.
nlohmann::json value_to_json(const Value& value);

/// Parses `json` as a value of `type`; references go through `resolve`. A handler
/// binding whose target resolves to a live component is checked against that
/// component's handlers. Throws ValueJsonError.
Value value_from_json(const nlohmann::json& json, const TypeDesc& type,
                      const ReferenceResolver& resolve);

/// A short description of a JSON value for error messages ("\"abc\"", "an array of 2").
std::string describe_json(const nlohmann::json& json);

/// The registered type of a component, attached or not; nullptr if unregistered.
const ComponentType* registered_type_of(const Component& component);

}  // namespace engine
