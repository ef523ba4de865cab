#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

/// The space a view-projection matrix sees (a camera's frustum or the sun's
/// box of the shadow map), as six planes facing inwards.
class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& view_projection);

  /// Whether a sphere reaches into the volume. It may say yes for a sphere
  /// just outside a corner (each plane is tested alone), never no for one
  /// that shows.
  bool touches_sphere(const glm::vec3& center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};

/// The sphere around a unit mesh (spanning -0.5..0.5 on each axis) placed by
/// `model`: its center and a radius that holds it under any scale and shear.
struct BoundingSphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};
BoundingSphere bounding_sphere_of_unit_mesh(const glm::mat4& model);

}  // namespace render
