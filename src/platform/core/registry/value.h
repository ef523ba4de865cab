#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

/// A dynamically typed value: what registered fields, statics and engine
/// properties read as, and what they are set from.
struct Value {
  using List = std::vector<Value>;
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec3, Color,
                               Ref<Object>, Ref<Component>, List>;
  Storage data;

  Value() = default;
  Value(bool v) : data(v) {}                            // NOLINT
  Value(int v) : data(static_cast<std::int64_t>(v)) {}  // NOLINT
  Value(std::int64_t v) : data(v) {}                    // NOLINT
  Value(float v) : data(static_cast<double>(v)) {}      // NOLINT
  Value(double v) : data(v) {}                          // NOLINT
  Value(std::string v) : data(std::move(v)) {}          // NOLINT
  Value(const char* v) : data(std::string(v)) {}        // NOLINT
  Value(Vec3 v) : data(v) {}                            // NOLINT
  Value(Color v) : data(v) {}                           // NOLINT
  Value(Ref<Object> v) : data(v) {}                     // NOLINT
  Value(Ref<Component> v) : data(v) {}                  // NOLINT
  Value(List v) : data(std::move(v)) {}                 // NOLINT

  bool is_null() const { return std::holds_alternative<std::monostate>(data); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(data);
  }
  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&data);
  }
};

/// What kind of value a field holds; drives parsing of scene files and of
/// protocol `set` values.
enum class ValueKind {
  boolean,
  integer,
  real,
  string,
  vec3,
  color,
  object_ref,
  component_ref,
  handler_call,
  list,
};

/// The declared type of a field: its kind, the component type a component
/// handle must point at, and for lists the element type.
struct TypeDesc {
  ValueKind kind = ValueKind::integer;
  std::string ref_type;                     // component_ref: see referenced_type_name()
  std::shared_ptr<const TypeDesc> element;  // list: element type
  const std::type_info* ref_cpp = nullptr;  // component_ref: the C++ type pointed at
  /// A value known by its name (a material): it reads as that name, and
  /// `.name` after it names it too.
  bool named = false;
  std::string describe() const;
  /// The registered name of the component type a handle field points at,
  /// looked up when asked, so the order of registration does not matter.
  std::string referenced_type_name() const;
};

}  // namespace engine
