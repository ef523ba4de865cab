#pragma once

#include <string>
#include <variant>

#include "platform/core/handle.h"

namespace engine {

struct HandlerInfo;

/// The argument of a registered handler: none, a string, an int or a float.
using Arg = std::variant<std::monostate, std::string, int, float>;

enum class ArgKind { none, string, integer, real };

/// A handler bound in scene data (a button's click list, an animation event,
/// a timeline signal): target component, handler name and its argument.
struct HandlerCall {
  Ref<Component> target;
  std::string method;
  Arg argument;

  /// Calls the handler inside the error boundary. A gone target or an
  /// unknown handler gives one error line and returns false.
  bool invoke() const;
};

}  // namespace engine
