#pragma once

#include <glm/geometric.hpp>

#include <string>

#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle.h"

namespace vehicle_testing {

using engine::Object;
using engine::Vec3;

/// Distance in metres between two points, ignoring height.
inline float flat_distance(engine::Vec3 a, engine::Vec3 b) {
  a.y = b.y = 0.0f;
  return glm::length(a - b);
}

/// A physics world with a wide flat ground and cars to put on it.
class VehicleTest : public physics_testing::PhysicsTest {
 protected:
  void SetUp() override { PhysicsTest::SetUp(); }

  /// A car with a 2 x 1 x 4 m chassis box, standing at `position` (its
  /// wheels reach about 1 m below it) and facing `yaw_degrees` from +Z.
  engine::Vehicle& car(const std::string& name, Vec3 position = Vec3(0.0f, 1.1f, 0.0f),
                       float yaw_degrees = 0.0f) {
    Object& object = world().create_object(name);
    object.set_position(position);
    object.set_euler_angles(Vec3(0.0f, yaw_degrees, 0.0f));
    auto& chassis = object.add_component<engine::BoxCollider>();
    chassis.set_size(Vec3(2.0f, 1.0f, 4.0f));
    chassis.set_center(Vec3(0.0f, 0.2f, 0.0f));
    return object.add_component<engine::Vehicle>();
  }
  /// Lets a new car drop onto its wheels and come to rest.
  void settle() { physics_steps(60); }
  /// Drives with a fixed input for `seconds` of physics steps.
  void drive(engine::Vehicle& vehicle, float throttle, float steer, float brake, float seconds) {
    vehicle.set_input(throttle, steer, brake);
    physics_steps(static_cast<int>(seconds / kStep + 0.5f));
  }
};

}  // namespace vehicle_testing
