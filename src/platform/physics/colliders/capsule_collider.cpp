/*
 * Describes a capsule to the physics code as a ShapeDesc with unscaled radius and end-to-end
 * height, caps included, and registers both values as component fields.
 */
#include "platform/physics/colliders/capsule_collider.h"

#include "platform/core/registry/registry.h"

namespace engine {

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc desc;
  desc.kind = ShapeDesc::Kind::capsule;
  desc.radius = radius_;
  desc.height = height_;
  return desc;
}

void register_capsule_collider(Registry& registry) {
  registry.component<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_);
}

}  // namespace engine
