#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

/// Which axes a relative move or turn is measured in.
enum class Space { self, world };

/// Angle in degrees brought into [0, 360).
float normalize_degrees(float degrees);

/// Rotation from Euler angles in degrees: z first, then x, then y, about the
/// parent's axes (R = Ry * Rx * Rz).
Quat quat_from_euler(Vec3 degrees);

/// Euler angles in degrees of a rotation, each in [0, 360). x comes from asin,
/// so before normalising it lies in [-90, 90].
Vec3 euler_from_quat(const Quat& rotation);

/// Rotation whose +Z points along `forward` and whose +Y leans toward `up`.
/// A zero `forward` gives the identity.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);

/// Rotation by `degrees` about `axis`.
Quat angle_axis(float degrees, Vec3 axis);

}  // namespace engine
