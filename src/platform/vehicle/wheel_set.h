#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine {

class Physics;
class Rigidbody;
class Vehicle;

/// Casts the wheel rays against solid ground only: never the chassis, its
/// own trigger volumes or any trigger.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const Physics& physics, const Rigidbody& chassis);
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  const Physics& physics_;
  const Rigidbody& chassis_;
};

/// The raycast vehicle of one Vehicle: takes its input each step, and
/// stands aside while the chassis is kinematic (Bullet's wheel maths needs
/// a chassis with mass).
class WheelSet final : public btRaycastVehicle {
 public:
  WheelSet(const btVehicleTuning& tuning, btRigidBody& chassis, btVehicleRaycaster& raycaster,
           Vehicle& owner);
  void updateAction(btCollisionWorld* world, btScalar step_seconds) override;

 private:
  Vehicle& owner_;
};

}  // namespace engine
