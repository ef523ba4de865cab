#pragma once

#include <memory>

#include "platform/core/handle.h"
#include "platform/physics/body_listener.h"
#include "platform/vehicle/wheel_set.h"

namespace engine {

class Physics;
class Rigidbody;
class Vehicle;

/// The Bullet side of a live Vehicle: the wheels hung on its chassis body.
/// Lets go of the body when it goes away, and takes itself out of the world.
struct VehicleRig final : BodyListener {
  VehicleRig(Vehicle& vehicle, Physics& service, Rigidbody& chassis_body, btRigidBody& chassis);
  ~VehicleRig() override;
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  void body_removed() override;

  Vehicle& owner;
  Physics& physics;
  Ref<Rigidbody> body;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<WheelSet> wheels;
};

}  // namespace engine
