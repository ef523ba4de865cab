#include "platform/render/view_culling.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace render {

ViewVolume::ViewVolume(const glm::mat4& view_projection) {
  // A point is inside when -w <= x, y, z <= w in clip space; each bound is a
  // plane made of the matrix's rows (glm stores columns, so row i is m[.][i]).
  const glm::mat4& m = view_projection;
  const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) {
      plane /= length;
    }
  }
}

bool ViewVolume::touches_sphere(const glm::vec3& center, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
      return false;
    }
  }
  return true;
}

BoundingSphere bounding_sphere_of_unit_mesh(const glm::mat4& model) {
  // The unit box's corners lie at (+-0.5, +-0.5, +-0.5); the farthest from
  // the center is at most half the summed lengths of the three axes.
  const float reach = 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                              glm::length(glm::vec3(model[2])));
  return {glm::vec3(model[3]), reach};
}

}  // namespace render
