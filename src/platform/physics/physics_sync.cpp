// Settings and poses: from the components to Bullet before a step, and from
// Bullet back to the objects after it.
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/colliders/shape_factory.h"
#include "platform/physics/number_format.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/placement.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kFallbackMass = 1.0f;  // kg

// NaN counts as equal to NaN here. Otherwise a NaN mass would look changed at every step, and
// configure() would log and reapply it each time.
bool same_mass(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// keep_awake is left out because configure() copies it from the applied settings and never changes
// it.
bool same_settings(const BodySettings& a, const BodySettings& b) {
  return a.kinematic == b.kinematic && same_mass(a.mass, b.mass) && a.gravity == b.gravity &&
         a.freeze_rotation == b.freeze_rotation;
}

// 2.5 stays 2.5, while 0, -3, infinity and NaN all become 1.
float usable_mass(float mass) {
  return std::isfinite(mass) && mass > 0.0f ? mass : kFallbackMass;
}

// Clears the interpolation velocities and pending forces too, so that no earlier motion or push
// carries over into the next step.
void stop(btRigidBody& body) {
  body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.setInterpolationAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.clearForces();
}

}  // namespace

void Physics::apply_settings(Rigidbody& rigidbody) {
  if (BodyRecord* record = record_of(rigidbody)) {
    configure(*record, false);
  }
}

// Brings the Bullet body in line with the component's fields. It runs at registration, from the
// setters and before a step, so unchanged settings return early. `initial` skips that test,
// because a new record's applied values are defaults rather than what Bullet holds.
void Physics::configure(BodyRecord& record, bool initial) {
  const Rigidbody& rigidbody = *record.rigidbody;
  BodySettings want = record.applied;
  want.kinematic = rigidbody.is_kinematic_;
  want.mass = rigidbody.mass_;
  want.gravity = rigidbody.use_gravity_;
  want.freeze_rotation = rigidbody.freeze_rotation_;
  if (!initial && same_settings(want, record.applied)) {
    return;
  }
  // Logged only when the mass is new, so a bad value is reported once and not at every step.
  if ((initial || !same_mass(want.mass, record.applied.mass)) &&
      usable_mass(want.mass) != want.mass) {
    log().error(rigidbody.describe() + ": mass " + format_number(want.mass) +
                " must be above 0 kg; using 1 kg");
  }
  // Read before the next line overwrites it. That line in turn must come before update_mass(),
  // which takes both the mass and the kinematic flag from the applied settings.
  const bool was_kinematic = record.applied.kinematic;
  record.applied = want;
  btRigidBody& body = *record.body;
  int flags = body.getCollisionFlags();
  if (want.kinematic) {
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // setMassProps(0) marks the body static; kinematic bodies must not be.
    flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Only on the switch to kinematic. Bullet derives a kinematic body's speed from the gap
    // between its interpolation and world transforms, so the two are made equal and it starts at
    // rest.
    if (initial || !was_kinematic) {
      stop(body);
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A positive mass also clears the static flag that a mass of zero had set.
    update_mass(record);
    // Drops the speed Bullet derived while the body followed its transform, so it turns dynamic at
    // rest.
    if (!initial && was_kinematic) {
      stop(body);
    }
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, which a body that
    // was kinematic still has.
    body.forceActivationState(want.keep_awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  // The flag matters as well as the value: without it, Bullet gives the body the world's gravity
  // when add_body() adds it to the world.
  if (want.gravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(to_bt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  body.setAngularFactor(want.freeze_rotation ? 0.0f : 1.0f);
  // A zero factor blocks new turning but leaves the present spin, so that is cleared separately.
  if (want.freeze_rotation) {
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
}

void Physics::update_mass(BodyRecord& record) {
  // A kinematic body must keep its zero mass, even when shape_changed() calls this after a
  // collider came or went.
  if (record.applied.kinematic) {
    return;
  }
  const float mass = usable_mass(record.applied.mass);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  // An empty compound has no extent to derive inertia from. In the fallback a mass of 6 kg gives 1
  // on each axis.
  if (!record.solids.empty()) {
    record.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
  } else {
    // No solid shape yet: turn like a one-metre cube, never not at all.
    inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);
  }
  record.body->setMassProps(mass, inertia);
  // setMassProps() changes only the local inertia; the world-space tensor has to be refreshed from
  // it.
  record.body->updateInertiaTensor();
}

void Physics::rebuild_changed_colliders() {
  // Changed colliders are gathered first, because removing and adding them reorders and grows
  // colliders_, which would break the loop over it.
  rebuild_.clear();
  for (const auto& record : colliders_) {
    const Collider& collider = *record->collider;
    if (record->trigger != collider.is_trigger() || !(record->desc == collider.shape())) {
      rebuild_.push_back(record->collider);
    }
  }
  for (Collider* collider : rebuild_) {
    // The collider comes back with a new record and serial, and its contacts are forgotten under
    // the old one.
    remove_collider(*collider);
    add_collider(*collider);
  }
}

void Physics::sync_bodies() {
  for (const auto& record : bodies_) {
    BodyRecord& body = *record;
    // Catches fields that changed without a call to apply_settings().
    configure(body, false);
    const Object& object = body.rigidbody->object();
    const std::uint64_t stamp = object.world_transform_stamp();
    // An unchanged stamp lets the stored transform stand in for a fresh one, so the comparison
    // below finds no movement.
    const bool still = body.source_stamp_known && stamp == body.source_stamp;
    body.source_stamp = stamp;
    body.source_stamp_known = true;
    const Affine source = still ? body.source : world_affine(object);
    if (source != body.source) {
      // Moved by its transform: kinematic bodies follow (Bullet works out
      // their speed), dynamic ones jump there and keep their velocity.
      const btTransform pose = to_bt(object.position(), object.rotation());
      body.body->setWorldTransform(pose);
      if (!body.applied.kinematic) {
        // Kinematic bodies skip this: their old interpolation transform is what Bullet measures
        // the speed from.
        body.body->setInterpolationWorldTransform(pose);
        body.body->activate(true);
      }
      body.source = source;
    }
    // Runs for still bodies too, since a child can move while its body stays put.
    sync_compound_children(body);
  }
}

void Physics::sync_compound_children(BodyRecord& body) {
  const Object& body_object = body.rigidbody->object();
  bool changed = false;
  for (std::size_t i = 0; i < body.solids.size(); ++i) {
    ColliderRecord& record = *body.solids[i];
    const Object& object = record.collider->object();
    const Vec3 center = record.collider->center();
    // Relative to the body, so moving the body alone changes nothing here and its children are
    // skipped.
    const Affine source = affine_in_body(body_object, object);
    if (source == record.source && center == record.source_center) {
      continue;
    }
    const ShapePlacement placement = place_in_body(body_object, object, center);
    if (placement.scale != record.applied_scale) {
      scale_shape(*record.shape, record.desc.kind, placement.scale);
      record.applied_scale = placement.scale;
      forget_contact_points(*body.body);
    }
    // The index serves both lists because they share one order. Passing false puts off the bounds
    // update, which is done once after the loop.
    body.compound->updateChildTransform(static_cast<int>(i), placement.transform, false);
    record.source = source;
    record.source_center = center;
    changed = true;
  }
  if (changed) {
    body.compound->recalculateLocalAabb();
    // Also chooses the shape again: a lone collider whose center moves away from zero can no
    // longer stand in for the compound.
    shape_changed(body);
  }
}

// Poses follow the objects, and the activation state marks recent movement. A new volume has an
// unmatched source, so its first step makes it active and sets `moved`; if nothing changes, the
// next step puts it to sleep.
void Physics::sync_volumes() {
  for (const auto& owned : colliders_) {
    ColliderRecord& record = *owned;
    if (!record.placed || !record.own_object()) {
      continue;
    }
    const Object& object = record.collider->object();
    const Vec3 center = record.collider->center();
    const std::uint64_t stamp = object.world_transform_stamp();
    // The center is compared separately because it belongs to the collider, and the object's stamp
    // doesn't cover it.
    const bool still =
        record.source_stamp_known && stamp == record.source_stamp && center == record.source_center;
    record.source_stamp = stamp;
    record.source_stamp_known = true;
    if (still) {
      if (record.moved) {
        record.moved = false;
        record.volume->setActivationState(ISLAND_SLEEPING);
      }
      continue;
    }
    const Affine source = world_affine(object);
    if (source == record.source && center == record.source_center) {
      if (record.moved) {
        // Still again: it stops costing a narrow-phase check against sleepers.
        record.moved = false;
        record.volume->setActivationState(ISLAND_SLEEPING);
      }
      continue;
    }
    const ShapePlacement placement = place_in_world(object, center);
    if (placement.scale != record.applied_scale) {
      scale_shape(*record.shape, record.desc.kind, placement.scale);
      record.applied_scale = placement.scale;
      forget_contact_points(*record.volume);
    }
    record.volume->setWorldTransform(placement.transform);
    // Bullet skips a pair when both sides are inactive, so a moved volume must be active to be
    // tested against sleeping bodies.
    record.volume->setActivationState(ACTIVE_TAG);
    record.source = source;
    record.source_center = center;
    record.moved = true;
  }
}

void Physics::forget_contact_points(btCollisionObject& object) {
  // Bullet keeps contact points across steps and assumes shapes never change
  // size; after a rescale its old points would outlive the real contact.
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    bullet_->world->getPairCache()->cleanProxyFromPairs(proxy, bullet_->dispatcher.get());
  }
}

void Physics::write_back_bodies() {
  for (const auto& record : bodies_) {
    BodyRecord& body = *record;
    // Kinematic bodies take their pose from the object, and sleeping ones have not moved.
    if (body.applied.kinematic || !body.body->isActive()) {
      continue;
    }
    Object& object = body.rigidbody->object();
    const btTransform& pose = body.body->getWorldTransform();
    object.set_position(to_vec3(pose.getOrigin()));
    object.set_rotation(to_quat(pose.getRotation()));
    // Taken back from the object after both writes, stamp included. Otherwise the next
    // sync_bodies() would take the step's own result for an outside move, set the pose again and
    // wake the body.
    body.source = world_affine(object);
    body.source_stamp = object.world_transform_stamp();
    body.source_stamp_known = true;
  }
}

}  // namespace engine
