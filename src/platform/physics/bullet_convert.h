/*
 * Converts vectors, rotations and poses between the engine's math types and Bullet's.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace engine {

inline btVector3 to_bt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(Vec3 position, const Quat& rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}
inline Vec3 to_vec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Quat takes w first while btQuaternion takes it last, so the components are reordered, not copied
// straight across.
inline Quat to_quat(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
