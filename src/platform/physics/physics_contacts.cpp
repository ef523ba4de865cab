// Contacts: read from Bullet's manifolds after a step, then reported to the
// components of the objects involved.
#include <btBulletDynamicsCommon.h>

#include "platform/core/error_boundary.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// A point starts a contact only when the shapes really meet; Bullet keeps
// points a little longer (its breaking margin), which keeps a contact running.
constexpr float kTouchDistance = 0.001f;  // metres

ColliderRecord* collider_at(const btCollisionObject& object, int child_index) {
  if (object.getUserIndex() == kColliderRecord) {
    return static_cast<ColliderRecord*>(object.getUserPointer());
  }
  if (object.getUserIndex() != kBodyRecord) {
    return nullptr;
  }
  const btCollisionShape& shape = *object.getCollisionShape();
  if (!shape.isCompound()) {
    return static_cast<ColliderRecord*>(shape.getUserPointer());
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  if (child_index < 0 || child_index >= compound.getNumChildShapes()) {
    child_index = compound.getNumChildShapes() == 1 ? 0 : -1;
  }
  if (child_index < 0) {
    return nullptr;
  }
  return static_cast<ColliderRecord*>(compound.getChildShape(child_index)->getUserPointer());
}

// A static collider that moved by its transform pushes sleeping bodies awake.
void wake_if_pushed(const btCollisionObject& pusher, const btCollisionObject& other) {
  if (pusher.getUserIndex() == kColliderRecord &&
      static_cast<const ColliderRecord*>(pusher.getUserPointer())->moved && !other.isActive() &&
      other.getUserIndex() == kBodyRecord) {
    const_cast<btCollisionObject&>(other).activate(true);
  }
}

bool listens(const Component& component, ContactKind kind) {
  // Types the registry does not know are asked anyway; their hooks may be empty.
  const std::uint16_t hooks =
      component.type() != nullptr ? component.type()->hooks : (kHookTrigger | kHookCollision);
  return (hooks & (kind == ContactKind::collision_begin ? kHookCollision : kHookTrigger)) != 0;
}

const char* callback_name(ContactKind kind) {
  switch (kind) {
    case ContactKind::trigger_begin:
      return "trigger begins";
    case ContactKind::trigger_persist:
      return "trigger persists";
    case ContactKind::trigger_end:
      return "trigger ends";
    case ContactKind::collision_begin:
      return "collision begins";
  }
  return "contact";
}

// Tells the live listeners on `target` about a contact of `self` with `other`
// (both current when called), re-checking after each call that a handler has
// not ended the contact.
void notify(Object& target, ContactKind kind, const ContactSide& self, const ContactSide& other,
            Vec3 point) {
  const Ref<Object> alive(&target);
  bool checked = true;
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Component* component = target.components()[i].get();
    if (!component->is_live() || !listens(*component, kind)) {
      continue;
    }
    if (!checked && (!alive || !self.current() || !other.current())) {
      return;
    }
    checked = false;
    Collider& other_collider = *other.collider.get();
    switch (kind) {
      case ContactKind::trigger_begin:
        guarded(component, callback_name(kind),
                [&] { component->on_trigger_begin(other_collider); });
        break;
      case ContactKind::trigger_persist:
        guarded(component, callback_name(kind),
                [&] { component->on_trigger_persist(other_collider); });
        break;
      case ContactKind::trigger_end:
        guarded(component, callback_name(kind), [&] { component->on_trigger_end(other_collider); });
        break;
      case ContactKind::collision_begin: {
        const Collision hit{other.collider, Ref<Object>(&other_collider.object()),
                            other_collider.object().tag(), point};
        guarded(component, callback_name(kind), [&] { component->on_collision_begin(hit); });
        break;
      }
    }
    if (!alive) {
      return;
    }
  }
}

}  // namespace

void Physics::collect_contacts() {
  contacts_.begin_step();
  btCollisionDispatcher& dispatcher = *bullet_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold.getNumContacts();
    if (points == 0) {
      continue;
    }
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    wake_if_pushed(object0, object1);
    wake_if_pushed(object1, object0);
    // Only a compound body has more than one collider behind its points.
    const bool per_point =
        object0.getCollisionShape()->isCompound() || object1.getCollisionShape()->isCompound();
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (p == 0 || per_point) {
        a = collider_at(object0, point.m_index0);
        b = collider_at(object1, point.m_index1);
      }
      if (a == nullptr || b == nullptr || a == b) {
        continue;
      }
      const Vec3 where =
          0.5f * (to_vec3(point.getPositionWorldOnA()) + to_vec3(point.getPositionWorldOnB()));
      contacts_.observe(*a->collider, *b->collider, a->trigger || b->trigger,
                        point.getDistance() <= kTouchDistance, where);
    }
  }
  contacts_.end_step();
}

void Physics::deliver_contacts() {
  // Handlers may stop colliders (forgetting pairs) but never touch this list.
  const std::vector<ContactEvent>& events = contacts_.events();
  for (const ContactEvent& event : events) {
    for (int side = 0; side < 2; ++side) {
      const ContactSide& self = side == 0 ? event.a : event.b;
      const ContactSide& other = side == 0 ? event.b : event.a;
      if (!self.current() || !other.current()) {
        break;
      }
      Collider& collider = *self.collider.get();
      // The object that carries the attached body hears too, when it is a parent.
      const Rigidbody* body = attached_body(collider);
      const Ref<Object> carrier(
          body != nullptr && &body->object() != &collider.object() ? &body->object() : nullptr);
      notify(collider.object(), event.kind, self, other, event.point);
      Object* parent = carrier.get();
      if (parent != nullptr && self.current() && other.current()) {
        notify(*parent, event.kind, self, other, event.point);
      }
    }
  }
}

}  // namespace engine
