/*
 * Passes one registry to the registration function of each component type in turn, so a single
 * call makes the rigid body and the colliders known to it. It keeps no state of its own.
 */
#include "platform/physics/register_types.h"

#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/capsule_collider.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/colliders/mesh_collider.h"
#include "platform/physics/colliders/sphere_collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void register_physics_types(Registry& registry) {
  register_rigidbody(registry);
  // The base first: the shapes inherit its fields.
  register_collider(registry);
  register_box_collider(registry);
  register_sphere_collider(registry);
  register_capsule_collider(registry);
  register_mesh_collider(registry);
}

}  // namespace engine
