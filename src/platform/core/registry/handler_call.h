#pragma once

#include <string>
#include <variant>

#include "platform/core/handle.h"

namespace engine {

struct ComponentType;
struct HandlerInfo;

/// The argument of a registered handler: none, a string, an int or a float.
using Arg = std::variant<std::monostate, std::string, int, float>;

enum class ArgKind { none, string, integer, real };

/// A handler bound in scene data (a button's click list, an animation event,
/// a timeline signal): target component, handler name and its argument.
/// The registry entry is looked up once and kept; it is looked up again only
/// when the target's type or the name has changed since.
struct HandlerCall {
  Ref<Component> target;
  std::string method;
  Arg argument;

  HandlerCall() = default;
  HandlerCall(Ref<Component> target_component, std::string method_name, Arg arg = {})
      : target(target_component), method(std::move(method_name)), argument(std::move(arg)) {}

  /// Finds and keeps the registry entry of `method` on the target; false when
  /// the target is gone or its type has no such handler (no error line).
  bool resolve() const;
  /// True when the kept entry matches the current target and name.
  bool resolved() const;

  /// Calls the handler inside the error boundary. A gone target or an
  /// unknown handler gives one error line and returns false.
  bool invoke() const;

 private:
  const HandlerInfo* entry_for(const Component& component) const;

  // The cache of resolve(): the entry and the target type it was found on.
  mutable const HandlerInfo* handler_ = nullptr;
  mutable const ComponentType* handler_type_ = nullptr;
};

}  // namespace engine
