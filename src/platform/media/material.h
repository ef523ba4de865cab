#pragma once

#include <string>

#include "platform/core/registry/field_traits.h"

namespace engine {

/// A material, known by its name; scene files write it as that name.
struct Material {
  std::string name;
  bool operator==(const Material&) const = default;
};

template <>
struct FieldTraits<Material> {
  static TypeDesc desc() { return {ValueKind::string, {}, {}, nullptr, true}; }
  static Value to_value(const Material& v) { return v.name; }
  static void from_value(const Value& v, Material& out) {
    if (const auto* s = v.get_if<std::string>()) {
      out.name = *s;
      return;
    }
    throw_field_error("expects a material name");
  }
  static void remap(Material&, const HandleRemap&) {}
};

}  // namespace engine
