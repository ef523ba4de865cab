/*
 * Owns the Bullet world and the records of registered bodies and colliders, and runs the fixed
 * step that ties them to the scene. Components hold a link with a slot and a serial, which
 * record_of turns back into a record; the other lookups build on it. Bullet objects point the
 * other way, through their user index and user pointer.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/physics/body_listener.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Physics::Physics() : bullet_(std::make_unique<BulletWorld>()) {
  bullet_->world->setGravity(to_bt(gravity_));
}

Physics::~Physics() {
  // Whatever hangs on a body lets go while the Bullet world still exists.
  for (auto& body : bodies_) {
    std::vector<BodyListener*> listeners;
    // The list is swapped out first, so a listener that removes itself in body_removed does not
    // change the list being walked.
    listeners.swap(body->listeners);
    for (BodyListener* listener : listeners) {
      listener->body_removed();
    }
  }
  for (auto& record : colliders_) {
    if (record->volume != nullptr && record->placed) {
      bullet_->world->removeCollisionObject(record->volume.get());
    }
    *record->collider->link_ = {};
  }
  for (auto& body : bodies_) {
    bullet_->world->removeRigidBody(body->body.get());
    *body->rigidbody->link_ = {};
  }
  // Records own the Bullet objects, so they are freed only after the world has dropped its
  // pointers to them.
  colliders_.clear();
  bodies_.clear();
}

void Physics::set_gravity(Vec3 metres_per_second_squared) {
  gravity_ = metres_per_second_squared;
  bullet_->world->setGravity(to_bt(gravity_));
  // Bullet only tells awake bodies; sleeping ones must not wake to old gravity.
  for (auto& body : bodies_) {
    if (body->applied.gravity && !body->applied.kinematic) {
      body->body->setGravity(to_bt(gravity_));
    }
  }
}

// Scene changes go into Bullet before the step and poses come out after it. Contacts are delivered
// last, when the manifolds have been read and the poses written, because handlers may stop
// colliders.
void Physics::step_physics(World& /*world*/, float step_seconds) {
  rebuild_changed_colliders();
  sync_bodies();
  sync_volumes();
  // No sub-steps: the frame loop already runs one call per fixed step.
  bullet_->world->stepSimulation(step_seconds, 0);
  write_back_bodies();
  collect_contacts();
  deliver_contacts();
}

btDiscreteDynamicsWorld& Physics::bullet_world() {
  return *bullet_->world;
}

// A link counts only if it names this physics world, a slot in range and the serial of the record
// in that slot. The serial rejects a link whose slot now holds another registration. Callers treat
// nullptr as not registered.
BodyRecord* Physics::record_of(const Rigidbody& body) const {
  const PhysicsLink& link = *body.link_;
  if (!link.registered() || link.physics != this || link.slot >= bodies_.size()) {
    return nullptr;
  }
  BodyRecord* record = bodies_[link.slot].get();
  return record->serial == link.serial ? record : nullptr;
}

ColliderRecord* Physics::record_of(const Collider& collider) const {
  const PhysicsLink& link = *collider.link_;
  if (!link.registered() || link.physics != this || link.slot >= colliders_.size()) {
    return nullptr;
  }
  ColliderRecord* record = colliders_[link.slot].get();
  return record->serial == link.serial ? record : nullptr;
}

btRigidBody* Physics::bullet_body(const Rigidbody& body) const {
  BodyRecord* record = record_of(body);
  return record != nullptr ? record->body.get() : nullptr;
}

// The result is nullptr both for a static collider and for one that is not registered here.
Rigidbody* Physics::attached_body(const Collider& collider) const {
  ColliderRecord* record = record_of(collider);
  return record != nullptr && record->body != nullptr ? record->body->rigidbody : nullptr;
}

// The user index tells which record type the user pointer holds, so it must be tested before the
// cast.
Rigidbody* Physics::owner_of(const btCollisionObject& object) const {
  if (object.getUserIndex() == kBodyRecord) {
    return static_cast<const BodyRecord*>(object.getUserPointer())->rigidbody;
  }
  if (object.getUserIndex() == kColliderRecord) {
    const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
    return record->body != nullptr ? record->body->rigidbody : nullptr;
  }
  return nullptr;
}

void Physics::keep_awake(const Rigidbody& body, bool awake) {
  BodyRecord* record = record_of(body);
  if (record == nullptr || record->applied.keep_awake == awake) {
    return;
  }
  // The wish is recorded for a kinematic body too, but its activation state is left alone.
  record->applied.keep_awake = awake;
  if (!record->applied.kinematic) {
    // Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, so the state is forced. The
    // activate call then restarts the rest timer.
    record->body->forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    record->body->activate(true);
  }
}

// Without a registered body the listener is not stored. Adding it twice makes it hear twice, while
// one removal erases both entries.
void Physics::add_body_listener(const Rigidbody& body, BodyListener& listener) {
  if (BodyRecord* record = record_of(body)) {
    record->listeners.push_back(&listener);
  }
}

void Physics::remove_body_listener(const Rigidbody& body, BodyListener& listener) {
  if (BodyRecord* record = record_of(body)) {
    std::erase(record->listeners, &listener);
  }
}

// The result is not cached, so each call without a service logs again.
Physics* find_physics(const Component& component) {
  Physics* physics = component.world().find_service<Physics>();
  if (physics == nullptr) {
    log().error(component.describe() +
                ": no physics service is installed; it takes no part in physics");
  }
  return physics;
}

}  // namespace engine
