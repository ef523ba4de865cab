/*
 * Reports a sphere of the stored radius, before scale; make_shape is where a radius that is not
 * above zero gets replaced.
 */
#include "platform/physics/colliders/sphere_collider.h"

#include "platform/core/registry/registry.h"

namespace engine {

ShapeDesc SphereCollider::shape() const {
  ShapeDesc desc;
  desc.kind = ShapeDesc::Kind::sphere;
  desc.radius = radius_;
  return desc;
}

void register_sphere_collider(Registry& registry) {
  registry.component<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("radius", &SphereCollider::radius_);
}

}  // namespace engine
