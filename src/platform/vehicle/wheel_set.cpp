/*
 * Supplies the two custom parts of Bullet's raycast vehicle: the ray query that finds ground under
 * a wheel, and the step action that fetches the Vehicle's input. updateAction lets drive set the
 * wheels, then runs updateVehicle, which casts its rays through WheelRaycaster and a GroundRay
 * filter.
 */
#include "platform/vehicle/wheel_set.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, const Physics& service,
            const Rigidbody& chassis_body)
      : ClosestRayResultCallback(from, to), physics(service), chassis(chassis_body) {}

  // Replaces Bullet's own group and mask test, so collision filters do not affect the wheels.
  // Triggers drop out because they have no contact response, and the chassis because a ray
  // starting inside it could hit it first.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr && object->hasContactResponse() &&
           physics.owner_of(*object) != &chassis;
  }

  const Physics& physics;
  const Rigidbody& chassis;
};

}  // namespace

WheelRaycaster::WheelRaycaster(btDynamicsWorld& world, const Physics& physics,
                               const Rigidbody& chassis)
    : world_(world), physics_(physics), chassis_(chassis) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  GroundRay ray(from, to, physics_, chassis_);
  world_.rayTest(from, to, ray);
  // Null tells Bullet that this wheel is in the air.
  if (!ray.hasHit()) {
    return nullptr;
  }
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Bullet only checks for a hit; it drives on its fixed body whatever is returned.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

WheelSet::WheelSet(const btVehicleTuning& tuning, btRigidBody& chassis,
                   btVehicleRaycaster& raycaster, Vehicle& owner)
    : btRaycastVehicle(tuning, &chassis, &raycaster), owner_(owner) {}

void WheelSet::updateAction(btCollisionWorld* /*world*/, btScalar step_seconds) {
  // A kinematic body has zero inverse mass, so input is neither applied nor stepped.
  if (getRigidBody()->isStaticOrKinematicObject()) {
    return;
  }
  // drive comes first because updateVehicle uses the forces, brakes and steering it sets; swapped,
  // they would act one step late.
  owner_.drive(*this, step_seconds);
  updateVehicle(step_seconds);
}

}  // namespace engine
