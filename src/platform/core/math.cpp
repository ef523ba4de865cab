#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;
}  // namespace

float normalize_degrees(float degrees) {
  float out = std::fmod(degrees, 360.0f);
  if (out < 0.0f) {
    out += 360.0f;
  }
  // fmod of a tiny negative number can round up to exactly 360, and -0 must
  // read as 0.
  return (out >= 360.0f || out == 0.0f) ? 0.0f : out;
}

Quat angle_axis(float degrees, Vec3 axis) {
  return glm::angleAxis(static_cast<float>(degrees * kDegToRad), glm::normalize(axis));
}

Quat quat_from_euler(Vec3 degrees) {
  const Quat qx = angle_axis(degrees.x, kRight);
  const Quat qy = angle_axis(degrees.y, kUp);
  const Quat qz = angle_axis(degrees.z, kForward);
  return qy * qx * qz;
}

Vec3 euler_from_quat(const Quat& rotation) {
  // Work in double: near the poles the float matrix loses the z angle.
  const glm::dquat q = glm::normalize(glm::dquat(rotation));
  const glm::dmat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row]. For R = Ry*Rx*Rz:
  // r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x, r10 = cos x sin z, r11 = cos x cos z.
  const double r12 = m[2][1];
  const double sin_x = std::clamp(-r12, -1.0, 1.0);
  double x = std::asin(sin_x);
  double y = 0.0;
  double z = 0.0;
  if (std::abs(sin_x) < 0.9999999) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    const double r00 = m[0][0];
    const double r01 = m[1][0];
    y = sin_x > 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
  }
  return {normalize_degrees(static_cast<float>(x * kRadToDeg)),
          normalize_degrees(static_cast<float>(y * kRadToDeg)),
          normalize_degrees(static_cast<float>(z * kRadToDeg))};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const Vec3 z = forward / length;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Looking straight along the up hint: any right vector will do.
    x = glm::cross(std::abs(z.y) < 0.99f ? kUp : kForward, z);
  }
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
