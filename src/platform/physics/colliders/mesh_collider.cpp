#include "platform/physics/colliders/mesh_collider.h"

#include "platform/core/registry/registry.h"

namespace engine {

ShapeDesc MeshCollider::shape() const {
  // Stand-in: a unit box; the object's scale gives it the mesh's rough size.
  ShapeDesc desc;
  desc.kind = ShapeDesc::Kind::box;
  desc.size = Vec3(1.0f);
  return desc;
}

void register_mesh_collider(Registry& registry) {
  registry.component<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("mesh", &MeshCollider::mesh_);
}

}  // namespace engine
