#pragma once

namespace engine {

class Registry;

/// Registers Rigidbody, Collider, BoxCollider, SphereCollider, CapsuleCollider
/// and MeshCollider.
void register_physics_types(Registry& registry);

}  // namespace engine
