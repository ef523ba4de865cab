/*
 * Connects Bullet's raycast vehicle to the engine's own ground ray and to the owning Vehicle. In a
 * step, the owner sets its input, then Bullet's update casts each wheel's ray through the
 * raycaster, which filters what counts as ground.
 */
#include "platform/vehicle/wheel_set.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics.h"
#include "platform/vehicle/ground_ray.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {

/// Solid ground only: never the chassis, its own trigger volumes or any trigger.
class SolidGround final : public GroundRayFilter {
 public:
  SolidGround(const Physics& service, const Rigidbody& chassis_body)
      : physics(service), chassis(chassis_body) {}

  bool accepts(const btCollisionObject& object) const override {
    // Bullet reports no contact response for trigger objects. Owners are compared by address, so
    // whatever the chassis body owns is rejected.
    return object.hasContactResponse() && physics.owner_of(object) != &chassis;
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
  const GroundHit hit = cast_ground_ray(world_, from, to, SolidGround(physics_, chassis_));
  if (!hit.hit()) {
    return nullptr;
  }
  result.m_hitPointInWorld = hit.point;
  // Bullet's suspension and friction maths take dot products with this normal, so it must have
  // unit length.
  result.m_hitNormalInWorld = hit.normal.normalized();
  result.m_distFraction = hit.fraction;
  // Bullet only checks for a hit; it drives on its fixed body whatever is returned.
  return const_cast<btCollisionObject*>(hit.object);
}

WheelSet::WheelSet(const btVehicleTuning& tuning, btRigidBody& chassis,
                   btVehicleRaycaster& raycaster, Vehicle& owner)
    : btRaycastVehicle(tuning, &chassis, &raycaster), owner_(owner) {}

void WheelSet::updateAction(btCollisionWorld* /*world*/, btScalar step_seconds) {
  // Returning here skips the owner's input as well as the wheel update.
  if (getRigidBody()->isStaticOrKinematicObject()) {
    return;
  }
  // Must precede updateVehicle, so that input set now acts within this same step.
  owner_.drive(*this, step_seconds);
  updateVehicle(step_seconds);
}

}  // namespace engine
