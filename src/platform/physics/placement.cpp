/*
 * Turns object transforms into two kinds of result. Affines serve as snapshots that are compared
 * to notice movement, while placements split a collider's pose into a Bullet transform without
 * scale and a scale for the shape itself. Nothing is kept between calls.
 */
#include "platform/physics/placement.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/physics/bullet_convert.h"

namespace engine {

namespace {

Affine local_affine(const Object& object) {
  Affine local;
  local.basis = glm::mat3_cast(object.local_rotation());
  const Vec3 scale = object.local_scale();
  // Scaling the columns applies the scale before the rotation.
  local.basis[0] *= scale.x;
  local.basis[1] *= scale.y;
  local.basis[2] *= scale.z;
  local.origin = object.local_position();
  return local;
}

// `outer` applied after `inner`.
Affine compose(const Affine& outer, const Affine& inner) {
  return {outer.basis * inner.basis, outer.basis * inner.origin + outer.origin};
}

}  // namespace

Affine unmatched_affine() {
  Affine affine;
  // NaN equals nothing, not even itself, so operator== fails against any affine.
  affine.origin = Vec3(std::numeric_limits<float>::quiet_NaN());
  return affine;
}

Affine world_affine(const Object& object) {
  // The object keeps its world matrix while nothing above it moves.
  const glm::mat4& world = object.local_to_world();
  return {glm::mat3(world), Vec3(world[3])};
}

Affine affine_in_body(const Object& body_object, const Object& collider_object) {
  Affine below;
  // Stops short of the body object, so its own position and rotation stay out of the result. For a
  // collider on the body itself the loop doesn't run and only the scale below remains.
  for (const Object* at = &collider_object; at != nullptr && at != &body_object;
       at = at->parent()) {
    below = compose(local_affine(*at), below);
  }
  const Vec3 scale = body_object.lossy_scale();
  below.basis =
      glm::mat3(scale.x, 0.0f, 0.0f, 0.0f, scale.y, 0.0f, 0.0f, 0.0f, scale.z) * below.basis;
  below.origin *= scale;
  return below;
}

ShapePlacement place_in_body(const Object& body_object, const Object& collider_object,
                             Vec3 center) {
  ShapePlacement placement;
  if (&body_object == &collider_object) {
    // Exact, so a body's own colliders never drift against it.
    placement.scale = body_object.lossy_scale();
    placement.transform = btTransform(btQuaternion::getIdentity(), to_bt(center * placement.scale));
    return placement;
  }
  // Undoes the body's rotation. With an unrotated body at (1, 0, 0) and a center at world (3, 0,
  // 0), the offset is (2, 0, 0).
  const Quat to_body = glm::inverse(body_object.rotation());
  const Vec3 offset = to_body * (collider_object.transform_point(center) - body_object.position());
  placement.transform = to_bt(offset, glm::normalize(to_body * collider_object.rotation()));
  placement.scale = collider_object.lossy_scale();
  return placement;
}

ShapePlacement place_in_world(const Object& collider_object, Vec3 center) {
  ShapePlacement placement;
  placement.transform = to_bt(collider_object.transform_point(center), collider_object.rotation());
  placement.scale = collider_object.lossy_scale();
  return placement;
}

}  // namespace engine
