/*
 * Bullet shapes are built here in two stages: make_shape creates one at unit scale and replaces
 * unusable sizes, then scale_shape applies the object's scale through Bullet's local scaling. That
 * scaling is set, not multiplied in, so the same shape can be rescaled later from any earlier
 * scale. Boxes pass through fit_box_margin in both stages, because their collision margin depends
 * on the final thickness.
 */
#include "platform/physics/colliders/shape_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/number_format.h"

namespace engine {

namespace {

// Small enough to go unnoticed, large enough for Bullet to stay stable.
constexpr float kSmallest = 0.01f;
// Bullet's default margin, shrunk for thin boxes so their inner core stays positive.
constexpr float kBoxMargin = 0.04f;

// NaN and infinity fail the finite test, so they fall back to kSmallest just as negative numbers
// do. Zero passes only where zero_allowed is set, as it is for a capsule's height.
float checked(float value, const Collider& collider, const char* field, bool zero_allowed) {
  if (std::isfinite(value) && (value > 0.0f || (zero_allowed && value == 0.0f))) {
    return value;
  }
  log().error(collider.describe() + ": " + field + " " + format_number(value) +
              (zero_allowed ? " must be 0 or more" : " must be above 0") + "; using " +
              format_number(kSmallest));
  return kSmallest;
}

void fit_box_margin(btBoxShape& box) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const float smallest = std::min({half.x(), half.y(), half.z()});
  box.setMargin(std::min(kBoxMargin, 0.2f * smallest));
}

}  // namespace

std::unique_ptr<btCollisionShape> make_shape(const ShapeDesc& desc, const Collider& collider) {
  switch (desc.kind) {
    case ShapeDesc::Kind::box: {
      Vec3 size = desc.size;
      if (!(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
            size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        log().error(collider.describe() + ": size (" + format_number(size.x) + ", " +
                    format_number(size.y) + ", " + format_number(size.z) +
                    ") must be above 0 on every axis; using " + format_number(kSmallest) +
                    " where it is not");
        // Only the bad axes change: (2, 0, 1) becomes (2, 0.01, 1).
        for (int axis = 0; axis < 3; ++axis) {
          if (!(std::isfinite(size[axis]) && size[axis] > 0.0f)) {
            size[axis] = kSmallest;
          }
        }
      }
      // Bullet takes half extents, hence the 0.5.
      auto box = std::make_unique<btBoxShape>(to_bt(size * 0.5f));
      fit_box_margin(*box);
      return box;
    }
    case ShapeDesc::Kind::sphere:
      return std::make_unique<btSphereShape>(checked(desc.radius, collider, "radius", false));
    case ShapeDesc::Kind::capsule: {
      const float radius = checked(desc.radius, collider, "radius", false);
      const float height = checked(desc.height, collider, "height", true);
      // Bullet's capsule height excludes the caps: height 2 with radius 0.5 passes 1. A height
      // below the diameter gives 0, which leaves a sphere.
      return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
    }
  }
  return nullptr;
}

void scale_shape(btCollisionShape& shape, ShapeDesc::Kind kind, Vec3 scale) {
  // A mirrored (negative) scale gives the same size as its positive twin.
  scale = glm::abs(scale);
  for (int axis = 0; axis < 3; ++axis) {
    // Bullet divides by the old scaling when a new one is set, so no axis may reach zero.
    scale[axis] = std::max(scale[axis], 1e-4f);
  }
  switch (kind) {
    case ShapeDesc::Kind::box: {
      auto& box = static_cast<btBoxShape&>(shape);
      box.setLocalScaling(to_bt(scale));
      // Scaling keeps the old margin, which a box that became thin could not hold.
      fit_box_margin(box);
      break;
    }
    case ShapeDesc::Kind::sphere: {
      const float largest = std::max({scale.x, scale.y, scale.z});
      shape.setLocalScaling(btVector3(largest, largest, largest));
      break;
    }
    case ShapeDesc::Kind::capsule: {
      // A capsule's cross-section must stay round, so X and Z share the larger factor.
      const float across = std::max(scale.x, scale.z);
      shape.setLocalScaling(btVector3(across, scale.y, across));
      break;
    }
  }
}

}  // namespace engine
