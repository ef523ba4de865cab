#pragma once

#include "platform/core/math.h"

namespace engine {

/// The shape a collider asks for, in its object's own units (before scale).
struct ShapeDesc {
  enum class Kind { box, sphere, capsule };
  Kind kind = Kind::box;
  Vec3 size{1.0f};      ///< box: full extents, metres
  float radius = 0.5f;  ///< sphere and capsule, metres
  float height = 2.0f;  ///< capsule: end to end along Y, caps included, metres

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
