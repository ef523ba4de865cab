#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/value.h"

namespace app {

/// A path that names nothing, or a value that cannot be set; the message says
/// which part of the path and why.
class PathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a path names: its current value, its declared type when the registry
/// knows it, and, when settable, how to assign it.
struct Place {
  engine::Value value;
  /// The declared type: always there for a settable place.
  std::optional<engine::TypeDesc> type;
  /// Empty for read-only places. Throws (engine::FieldError, PathError) when
  /// the value is refused.
  std::function<void(const engine::Value&)> assign;

  bool settable() const { return static_cast<bool>(assign); }
};

/// A read-only place of no declared type.
inline Place read_only(engine::Value value) {
  return Place{std::move(value), {}, {}};
}

/// A read-only place of declared type `type`.
inline Place read_only(engine::Value value, engine::TypeDesc type) {
  return Place{std::move(value), std::move(type), {}};
}

/// A settable place of declared type `type`.
inline Place settable(engine::Value value, engine::TypeDesc type,
                      std::function<void(const engine::Value&)> assign) {
  return Place{std::move(value), std::move(type), std::move(assign)};
}

/// A place read from the registry: settable when `assign` is set.
inline Place registered(engine::Value value, engine::TypeDesc type,
                        std::function<void(const engine::Value&)> assign) {
  return Place{std::move(value), std::move(type), std::move(assign)};
}

/// `v` as a C++ value; throws engine::FieldError when it does not fit.
template <class T>
T value_as(const engine::Value& v) {
  T out{};
  engine::FieldTraits<T>::from_value(v, out);
  return out;
}

}  // namespace app
