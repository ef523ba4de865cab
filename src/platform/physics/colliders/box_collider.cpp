/*
 * Describes a box to the physics code as a ShapeDesc holding unscaled full extents, and registers
 * the size as a component field.
 */
#include "platform/physics/colliders/box_collider.h"

#include "platform/core/registry/registry.h"

namespace engine {

ShapeDesc BoxCollider::shape() const {
  ShapeDesc desc;
  desc.kind = ShapeDesc::Kind::box;
  desc.size = size_;
  return desc;
}

void register_box_collider(Registry& registry) {
  registry.component<BoxCollider>("BoxCollider")
      .base<Collider>()
      .field("size", &BoxCollider::size_);
}

}  // namespace engine
