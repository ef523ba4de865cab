// Which colliders belong to which body, and how they enter and leave Bullet.
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/object.h"
#include "platform/physics/body_listener.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/colliders/shape_factory.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/placement.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// True while the object and every parent are still active: during a
// deactivation the parent turns inactive before its children's components stop.
bool still_active(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (!at->active_in_hierarchy()) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Bodies.

void Physics::add_body(Rigidbody& rigidbody) {
  // Registering twice is harmless: a body that already has a link keeps its record, slot and
  // serial.
  if (rigidbody.link_->registered()) {
    return;
  }
  Object& object = rigidbody.object();
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  // Bodies and colliders draw from the same counter. The serial stays with the record for life,
  // while its slot can change when another record is removed.
  record->serial = next_serial_++;
  record->compound = std::make_unique<btCompoundShape>();
  // The mass and inertia given here are placeholders; configure() replaces them before the body
  // enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->compound.get(),
                                                btVector3(1.0f, 1.0f, 1.0f));
  info.m_angularDamping = 0.05f;
  record->body = std::make_unique<btRigidBody>(info);
  // The record lives on the heap, so this pointer stays good when bodies_ grows or moves its
  // unique_ptrs between slots.
  record->body->setUserPointer(record.get());
  record->body->setUserIndex(kBodyRecord);
  const btTransform pose = to_bt(object.position(), object.rotation());
  record->body->setWorldTransform(pose);
  record->body->setInterpolationWorldTransform(pose);
  record->source = world_affine(object);

  // Taken before the move below, which leaves `record` null. The link's slot is the size before
  // push_back, which is the new record's index.
  BodyRecord& body = *record;
  *rigidbody.link_ = {this, static_cast<std::uint32_t>(bodies_.size()), body.serial};
  bodies_.push_back(std::move(record));
  // Must come before addRigidBody: Bullet reads the static, kinematic and gravity flags while
  // adding the body.
  configure(body, true);
  bullet_->world->addRigidBody(body.body.get(), 1, -1);
  // Last, because the link must be set for the lookups to see this body, and its broadphase proxy
  // must exist for shape_changed() to refresh the bounds.
  adopt_colliders(body);
}

void Physics::remove_body(Rigidbody& rigidbody) {
  BodyRecord* record = record_of(rigidbody);
  if (record == nullptr) {
    return;
  }
  // The list is swapped out first, so a listener that changes the record's list during its
  // callback can't disturb this loop. The body is still linked and in the world at this point.
  std::vector<BodyListener*> listeners;
  listeners.swap(record->listeners);
  for (BodyListener* listener : listeners) {
    listener->body_removed();
  }
  // Out of the world first: the body then has no broadphase proxy, and shape_changed() skips its
  // pair and bounds work while the solids are taken off below.
  bullet_->world->removeRigidBody(record->body.get());
  const std::uint32_t slot = rigidbody.link_->slot;
  *rigidbody.link_ = {};

  // Its colliders fall to the next body up, or become static; those whose
  // object is on its way out wait, unplaced, for their own stop.
  std::vector<ColliderRecord*> orphans = record->solids;
  // A copy is needed because unplace_collider() erases from both of the body's lists as it goes.
  orphans.insert(orphans.end(), record->volumes.begin(), record->volumes.end());
  for (ColliderRecord* orphan : orphans) {
    unplace_collider(*orphan);
  }
  for (ColliderRecord* orphan : orphans) {
    if (orphan->collider->is_live() && still_active(orphan->collider->object())) {
      // The link was cleared above, so the search passes over this body and finds one further up,
      // or nullptr for static.
      place_collider(*orphan, record_of_nearest_body(*orphan->collider));
    }
  }
  // The last record fills the gap and its link learns the new slot. With four bodies and slot 1
  // removed, the record from slot 3 moves to slot 1, which destroys the old one, and the empty
  // slot 3 is popped.
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->rigidbody->link_->slot = slot;
  }
  bodies_.pop_back();
}

// Walks the subtree depth first and takes over registered colliders that were static or belonged
// to another body. Unregistered ones are left alone, since add_collider() looks up their body when
// they arrive.
void Physics::adopt_colliders(BodyRecord& body) {
  struct Walker {
    Physics& physics;
    BodyRecord& body;
    void visit(Object& object, bool is_root) {
      if (!object.active_in_hierarchy()) {
        return;
      }
      // The root is exempt because its own Rigidbody is already registered and would end the walk
      // at once.
      if (!is_root) {
        for (const auto& component : object.components()) {
          auto* other = dynamic_cast<Rigidbody*>(component.get());
          if (other != nullptr && other->in_physics()) {
            return;  // that body keeps its own subtree
          }
        }
      }
      for (const auto& component : object.components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider == nullptr) {
          continue;
        }
        ColliderRecord* record = physics.record_of(*collider);
        if (record != nullptr && record->body != &body) {
          // Unplace before place: the old owner in record->body decides whether the shape is taken
          // from a compound or its own volume is removed.
          physics.unplace_collider(*record);
          physics.place_collider(*record, &body);
        }
      }
      for (const auto& child : object.children()) {
        visit(*child, false);
      }
    }
  };
  Walker{*this, body}.visit(body.rigidbody->object(), true);
}

// Colliders.

void Physics::add_collider(Collider& collider) {
  if (collider.link_->registered()) {
    return;
  }
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->serial = next_serial_++;
  record->desc = collider.shape();
  record->trigger = collider.is_trigger();
  record->shape = make_shape(record->desc, collider);
  // A solid collider on a body has no collision object of its own, so its shape carries the way
  // back to the record.
  record->shape->setUserPointer(record.get());
  ColliderRecord& placed = *record;
  *collider.link_ = {this, static_cast<std::uint32_t>(colliders_.size()), placed.serial};
  colliders_.push_back(std::move(record));
  place_collider(placed, record_of_nearest_body(collider));
}

void Physics::remove_collider(Collider& collider) {
  ColliderRecord* record = record_of(collider);
  if (record == nullptr) {
    return;
  }
  // Bullet and the body's lists hold raw pointers to the record and its shape, so both must let go
  // before the record is destroyed below.
  unplace_collider(*record);
  contacts_.forget(record->serial);
  const std::uint32_t slot = collider.link_->slot;
  *collider.link_ = {};
  if (slot + 1 != colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->collider->link_->slot = slot;
  }
  colliders_.pop_back();
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Bodies that aren't registered are passed over, and nullptr means the collider is static.
BodyRecord* Physics::record_of_nearest_body(const Collider& collider) const {
  for (const Object* at = &collider.object(); at != nullptr; at = at->parent()) {
    for (const auto& component : at->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body != nullptr && body->in_physics()) {
        return record_of(*body);
      }
    }
  }
  return nullptr;
}

// The owner is set first because own_object() reads it. No body, or a trigger, gives a separate
// volume; only a solid with a body goes into a compound, so `body` is not null there.
void Physics::place_collider(ColliderRecord& record, BodyRecord* body) {
  record.body = body;
  if (record.own_object()) {
    add_volume(record);
  } else {
    add_to_compound(*body, record);
  }
  record.placed = true;
}

void Physics::unplace_collider(ColliderRecord& record) {
  if (!record.placed) {
    return;
  }
  if (record.own_object()) {
    remove_volume(record);
  } else {
    remove_from_compound(*record.body, record);
  }
  // Cleared only after removal, which needs the old owner to pick the branch and find the list.
  record.body = nullptr;
  record.placed = false;
}

void Physics::add_volume(ColliderRecord& record) {
  const Object& object = record.collider->object();
  const Vec3 center = record.collider->center();
  const ShapePlacement placement = place_in_world(object, center);
  scale_shape(*record.shape, record.desc.kind, placement.scale);
  record.applied_scale = placement.scale;
  // Unmatched, so the first step counts it as moved: awake for one step, it
  // meets bodies that are already asleep.
  record.source = unmatched_affine();
  record.source_center = center;
  // Keeps sync_volumes() from taking the stamp shortcut before it has compared the pose once.
  record.source_stamp_known = false;

  record.volume = std::make_unique<btCollisionObject>();
  btCollisionObject& volume = *record.volume;
  volume.setCollisionShape(record.shape.get());
  volume.setUserPointer(&record);
  volume.setUserIndex(kColliderRecord);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (record.trigger) {
    // Overlaps are still detected, but the trigger pushes nothing.
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  volume.setCollisionFlags(flags);
  volume.setWorldTransform(placement.transform);
  bullet_->world->addCollisionObject(&volume, 1, -1);
  // The body only lists its triggers, so that remove_body() can find them; their pose follows
  // their own object in sync_volumes().
  if (record.body != nullptr) {
    record.body->volumes.push_back(&record);
  }
}

void Physics::remove_volume(ColliderRecord& record) {
  // The world holds a raw pointer, so the volume leaves it before being destroyed.
  bullet_->world->removeCollisionObject(record.volume.get());
  record.volume.reset();
  if (record.body != nullptr) {
    std::erase(record.body->volumes, &record);
  }
}

void Physics::add_to_compound(BodyRecord& body, ColliderRecord& record) {
  const Object& body_object = body.rigidbody->object();
  const Object& object = record.collider->object();
  const Vec3 center = record.collider->center();
  const ShapePlacement placement = place_in_body(body_object, object, center);
  scale_shape(*record.shape, record.desc.kind, placement.scale);
  record.applied_scale = placement.scale;
  record.source = affine_in_body(body_object, object);
  record.source_center = center;
  body.compound->addChildShape(placement.transform, record.shape.get());
  // addChildShape() appends, so pushing at the end keeps list index and child index equal, which
  // sync_compound_children() relies on.
  body.solids.push_back(&record);
  shape_changed(body);
}

void Physics::remove_from_compound(BodyRecord& body, ColliderRecord& record) {
  auto it = std::find(body.solids.begin(), body.solids.end(), &record);
  if (it == body.solids.end()) {
    return;
  }
  const auto index = static_cast<int>(it - body.solids.begin());
  // Bullet moves the last child into the freed slot; the list mirrors it.
  body.compound->removeChildShapeByIndex(index);
  // Removing a child doesn't shrink the compound's stored box, so it is worked out again. With
  // three solids and index 0 removed, both sides now hold the third at 0 and the second at 1.
  body.compound->recalculateLocalAabb();
  *it = body.solids.back();
  body.solids.pop_back();
  shape_changed(body);
}

void Physics::shape_changed(BodyRecord& body) {
  // One collider on the body's own object, not shifted: Bullet gets the shape
  // itself, which is quicker than a compound of one and makes new contacts
  // without allocating.
  const bool single = body.solids.size() == 1 &&
                      &body.solids[0]->collider->object() == &body.rigidbody->object() &&
                      body.solids[0]->collider->center() == Vec3(0.0f);
  // The compound keeps its child even when bypassed, so adding a second solid only switches the
  // body back to it. With no solids the empty compound is used.
  btCollisionShape* shape = single ? body.solids[0]->shape.get() : body.compound.get();
  btBroadphaseProxy* proxy = body.body->getBroadphaseHandle();
  if (body.body->getCollisionShape() != shape) {
    body.body->setCollisionShape(shape);
    if (proxy != nullptr) {
      // The pairs stay; their contact algorithms are made anew for the new shape.
      bullet_->world->getPairCache()->cleanProxyFromPairs(proxy, bullet_->dispatcher.get());
    }
  }
  // After the shape is set, because the inertia is taken from the body's current collision shape.
  update_mass(body);
  // A sleeping body would not react to support it has just gained or lost.
  body.body->activate(true);
  if (proxy != nullptr) {
    bullet_->world->updateSingleAabb(body.body.get());
  }
}

}  // namespace engine
