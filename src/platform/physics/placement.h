#pragma once

#include <glm/mat3x3.hpp>

#include <LinearMath/btTransform.h>

#include "platform/core/math.h"

namespace engine {

class Object;

/// A transform as rotation-and-scale columns plus an origin. Cheaper to
/// build than the object's 4x4 matrix, and exact for the same input, so the
/// physics step compares it to see whether anything moved.
struct Affine {
  glm::mat3 basis{1.0f};
  Vec3 origin{0.0f};

  bool operator==(const Affine& other) const {
    return basis == other.basis && origin == other.origin;
  }
};

/// An Affine that equals no real one: the next comparison sees a change.
Affine unmatched_affine();

/// The object's transform in the world.
Affine world_affine(const Object& object);

/// What a body's collider placement depends on: the body object's scale and
/// the local transforms between the two objects.
Affine affine_in_body(const Object& body_object, const Object& collider_object);

/// Where a collider's shape sits relative to a body whose frame is the pose
/// of `body_object`, and the scale the shape takes.
struct ShapePlacement {
  btTransform transform;
  Vec3 scale{1.0f};
};
ShapePlacement place_in_body(const Object& body_object, const Object& collider_object, Vec3 center);

/// Where a collider's own Bullet object sits in the world.
ShapePlacement place_in_world(const Object& collider_object, Vec3 center);

}  // namespace engine
