#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry/service.h"
#include "platform/core/world/physics_stepper.h"
#include "platform/physics/contact_tracker.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class BodyListener;
class Collider;
class Component;
class Rigidbody;
class World;
struct BodyRecord;
struct BulletWorld;
struct ColliderRecord;

/// The physics world of one run: Bullet at a fixed step, with gravity along
/// -Y. Live colliders and rigid bodies register themselves; each step moves
/// kinematic bodies and static colliders to their transforms, runs one Bullet
/// step, writes dynamic poses back and then reports trigger and collision
/// contacts to the components of the objects involved.
class Physics final : public Service, public PhysicsStepper {
 public:
  /// m/s².
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// m/s².
  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 metres_per_second_squared);

  /// One Bullet step of `step_seconds`, then the contact notifications.
  void step_physics(World& world, float step_seconds) override;

  // Membership, called by the components as they become live and stop being live.
  void add_body(Rigidbody& body);
  void remove_body(Rigidbody& body);
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  /// Applies a body's mass, kinematic switch, gravity and frozen rotation now.
  void apply_settings(Rigidbody& body);
  /// The rigid body a live collider is part of; nullptr for a static one.
  Rigidbody* attached_body(const Collider& collider) const;

  // Bullet access for rigid bodies and the vehicle controller.
  btDiscreteDynamicsWorld& bullet_world();
  /// nullptr while `body` is not registered.
  btRigidBody* bullet_body(const Rigidbody& body) const;
  /// The rigid body a Bullet object belongs to (its body or one of its
  /// trigger volumes); nullptr for static colliders and foreign objects.
  Rigidbody* owner_of(const btCollisionObject& object) const;
  /// A body kept awake never falls asleep at rest (a vehicle waits for input).
  void keep_awake(const Rigidbody& body, bool awake);
  /// `listener` hears before the Bullet body of `body` goes away.
  void add_body_listener(const Rigidbody& body, BodyListener& listener);
  void remove_body_listener(const Rigidbody& body, BodyListener& listener);

  std::size_t body_count() const { return bodies_.size(); }
  std::size_t collider_count() const { return colliders_.size(); }
  /// Colliders touching right now, counted in pairs.
  std::size_t contact_count() const { return contacts_.pair_count(); }

 private:
  BodyRecord* record_of(const Rigidbody& body) const;
  ColliderRecord* record_of(const Collider& collider) const;

  // Membership (physics_membership.cpp).
  BodyRecord* record_of_nearest_body(const Collider& collider) const;
  void place_collider(ColliderRecord& record, BodyRecord* body);
  void unplace_collider(ColliderRecord& record);
  void add_to_compound(BodyRecord& body, ColliderRecord& record);
  void remove_from_compound(BodyRecord& body, ColliderRecord& record);
  void add_volume(ColliderRecord& record);
  void remove_volume(ColliderRecord& record);
  void adopt_colliders(BodyRecord& body);
  void shape_changed(BodyRecord& body);

  // Settings and poses (physics_sync.cpp).
  void configure(BodyRecord& body, bool initial);
  void update_mass(BodyRecord& body);

  // Step phases (physics_sync.cpp, physics_contacts.cpp).
  void rebuild_changed_colliders();
  void sync_bodies();
  void sync_compound_children(BodyRecord& body);
  void sync_volumes();
  void forget_contact_points(btCollisionObject& object);
  void write_back_bodies();
  void collect_contacts();
  void deliver_contacts();

  Vec3 gravity_ = kDefaultGravity;
  std::unique_ptr<BulletWorld> bullet_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<Collider*> rebuild_;
  ContactTracker contacts_;
  std::uint32_t next_serial_ = 1;
};

/// The physics service of a component's world; nullptr, with one error line
/// naming the component, when none is installed.
Physics* find_physics(const Component& component);

}  // namespace engine
