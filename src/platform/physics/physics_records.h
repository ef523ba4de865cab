#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/math.h"
#include "platform/physics/colliders/shape_desc.h"
#include "platform/physics/placement.h"

namespace engine {

class BodyListener;
class Collider;
class Rigidbody;
struct BodyRecord;

/// What a Bullet object's user index says its user pointer is.
enum RecordKind : int { kBodyRecord = 1, kColliderRecord = 2 };

/// A registered collider: its shape, and either a child slot in its body's
/// compound shape (solid colliders of a body) or a Bullet object of its own
/// (static colliders and every trigger), which follows the object's transform.
struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint32_t serial = 0;
  BodyRecord* body = nullptr;  // the attached rigid body, nullptr: static
  bool trigger = false;
  bool placed = false;  // in the Bullet world
  bool moved = false;   // own object moved before this step
  ShapeDesc desc;       // as built
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> volume;
  // What the pose was last taken from: the object's world transform (own
  // object) or its transform relative to the body (compound child).
  Affine source;
  Vec3 source_center{0.0f};
  /// The object's world transform stamp when `source` was last found equal
  /// to its pose; while it stays, the pose is not worked out again.
  std::uint64_t source_stamp = 0;
  bool source_stamp_known = false;
  Vec3 applied_scale{1.0f};

  bool own_object() const { return body == nullptr || trigger; }
};

/// The settings a Bullet body was last given.
struct BodySettings {
  bool kinematic = false;
  float mass = 0.0f;  // as asked for, before checks
  bool gravity = true;
  bool freeze_rotation = false;
  bool keep_awake = false;
};

/// A registered rigid body: a Bullet body over a compound of its solid colliders.
struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::uint32_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> solids;   // in compound child order
  std::vector<ColliderRecord*> volumes;  // trigger colliders riding on the body
  std::vector<BodyListener*> listeners;
  Affine source;  // the object's world transform the pose last matched
  /// The object's world transform stamp when `source` was taken: while it
  /// stays, the object has not moved and `source` need not be worked out.
  std::uint64_t source_stamp = 0;
  bool source_stamp_known = false;
  BodySettings applied;
};

}  // namespace engine
