#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/physics/colliders/shape_desc.h"

class btCollisionShape;

namespace engine {

class Collider;

/// Builds the Bullet shape a collider asks for, at unit scale. A size that
/// is not above zero is reported with one error line naming the collider and
/// replaced by a small one.
std::unique_ptr<btCollisionShape> make_shape(const ShapeDesc& desc, const Collider& collider);

/// Applies an object's scale to a shape made by make_shape: boxes per axis,
/// spheres by the largest axis, capsules by the X/Z and the Y axis.
void scale_shape(btCollisionShape& shape, ShapeDesc::Kind kind, Vec3 scale);

}  // namespace engine
