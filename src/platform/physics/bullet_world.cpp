#include "platform/physics/bullet_world.h"

#include <LinearMath/btQuickprof.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_records.h"

namespace engine {

namespace {

// How one side of a broadphase pair takes part in contacts.
struct Side {
  const BodyRecord* body = nullptr;
  bool trigger = false;
  bool dynamic = false;
};

Side side_of(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  Side side;
  if (object == nullptr) {
    return side;
  }
  if (object->getUserIndex() == kBodyRecord) {
    side.body = static_cast<const BodyRecord*>(object->getUserPointer());
    side.dynamic = side.body != nullptr && !side.body->applied.kinematic;
  } else if (object->getUserIndex() == kColliderRecord) {
    const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
    side.body = record->body;
    side.trigger = record->trigger;
  }
  return side;
}

// Bullet's default profile zones sample a clock on entry and exit of every
// internal phase; nothing here reads the profile, so they are switched off.
void ignore_zone_enter(const char*) {}
void ignore_zone_leave() {}

void switch_off_profile_zones() {
  static const bool done = [] {
    btSetCustomEnterProfileZoneFunc(&ignore_zone_enter);
    btSetCustomLeaveProfileZoneFunc(&ignore_zone_leave);
    return true;
  }();
  (void)done;
}

}  // namespace

bool ContactFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                            btBroadphaseProxy* proxy1) const {
  const Side a = side_of(proxy0);
  const Side b = side_of(proxy1);
  if (a.body == nullptr && b.body == nullptr) {
    return false;  // two static colliders never meet
  }
  if (a.body == b.body) {
    return false;  // parts of one body
  }
  if (a.trigger || b.trigger) {
    return true;
  }
  return a.dynamic || b.dynamic;
}

BulletWorld::BulletWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())) {
  switch_off_profile_zones();
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders refresh their bounds only when they move (see Physics::sync_volumes).
  world->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

}  // namespace engine
