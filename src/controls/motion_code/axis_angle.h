#pragma once

#include <algorithm>

#include "platform/core/math.h"

/// The Euler component (0 x, 1 y, 2 z) that an axis selector names, or
/// nullptr for a value outside the three, which then drives nothing.
inline float* euler_component(engine::Vec3& angles, int axis) {
  return axis >= 0 && axis <= 2 ? &angles[axis] : nullptr;
}

/// Adds `delta` degrees and clamps the sum to [min_value, max_value].
inline float clamped_add(float angle, float delta, float min_value, float max_value) {
  return std::clamp(angle + delta, min_value, max_value);
}
