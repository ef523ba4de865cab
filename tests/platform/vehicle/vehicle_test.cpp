/*
 * Puts cars on flat ground, holds fixed inputs for some seconds of physics and judges them by
 * position, heading and speed. Driving tests let the car settle on its wheels first, so that the
 * drop does not mix with the drive. The remaining tests cover a frozen chassis body, unusable
 * input, wheels that go and come back with their component or body, and the order in which a
 * world's vehicles are searched. Limits are mostly loose, since the values come out of a
 * simulation.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"
#include "vehicle_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class VehicleDrivingTest : public vehicle_testing::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground(1000.0f);
  }
};

TEST_F(VehicleDrivingTest, ACarSettlesOnItsFourWheels) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  EXPECT_TRUE(vehicle.ready());
  EXPECT_EQ(vehicle.wheels_on_ground(), 4);
  const Object& body = vehicle.object();
  // The car starts at 1.1 with wheels reaching about 1 m down, so it should come to rest near 1.
  EXPECT_GT(body.position().y, 0.8f);
  EXPECT_LT(body.position().y, 1.2f);
  EXPECT_NEAR(std::abs(vehicle.speed_kmh()), 0.0f, 0.2f);
  // The car brought its own chassis body, with the car's mass.
  ASSERT_NE(vehicle.body(), nullptr);
  EXPECT_EQ(vehicle.body()->mass(), vehicle.mass());
}

TEST_F(VehicleDrivingTest, ThrottleDrivesForwardUpToTopSpeedAndBrakeStops) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  drive(vehicle, 1.0f, 0.0f, 0.0f, 3.0f);
  const Object& body = vehicle.object();
  EXPECT_GT(body.position().z, 5.0f);
  EXPECT_NEAR(body.position().x, 0.0f, 0.1f);
  EXPECT_GT(vehicle.speed_kmh(), 20.0f);
  drive(vehicle, 1.0f, 0.0f, 0.0f, 10.0f);
  // Thirteen seconds of full throttle in all; the speed may then lie from 3 km/h below the top
  // speed to 1.5 above it.
  EXPECT_LE(vehicle.speed_kmh(), vehicle.top_speed() + 1.5f);
  EXPECT_GE(vehicle.speed_kmh(), vehicle.top_speed() - 3.0f);
  drive(vehicle, 0.0f, 0.0f, 1.0f, 4.0f);
  // The brake input brings the car to a stop and holds it there; driving backwards takes a
  // negative throttle.
  EXPECT_NEAR(vehicle.speed_kmh(), 0.0f, 0.3f);
}

TEST_F(VehicleDrivingTest, ReverseDrivesBackwards) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  drive(vehicle, -1.0f, 0.0f, 0.0f, 2.0f);
  EXPECT_LT(vehicle.object().position().z, -1.0f);
  EXPECT_LT(vehicle.speed_kmh(), -3.0f);
}

TEST_F(VehicleDrivingTest, SteeringRightTurnsTowardPlusX) {
  for (const float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    engine::Vehicle& vehicle = car("Car");
    settle();
    drive(vehicle, 0.6f, steer, 0.0f, 3.0f);
    const Object& body = vehicle.object();
    // Multiplying by the steer sign lets one check serve both turns: at steer -1 an x of -3
    // becomes 3, which passes.
    EXPECT_GT(body.position().x * steer, 2.0f);
    // Heading turned the same way: forward leans toward the turn.
    EXPECT_GT(body.forward().x * steer, 0.3f);
    // The next car starts at the same spot, so this one has to leave the world before the loop
    // goes round.
    vehicle.object().destroy();
    step();
  }
}

TEST_F(VehicleDrivingTest, AFrozenVehicleStopsWhereItIsAndDrivesOnWhenUnfrozen) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  drive(vehicle, 1.0f, 0.3f, 0.0f, 2.0f);
  engine::Rigidbody& body = *vehicle.body();
  // The car is frozen in the middle of a turn at speed, not at rest, so its motion has to be
  // dropped.
  body.set_kinematic(true);
  const Vec3 frozen_at = vehicle.object().position();
  const engine::Quat facing = vehicle.object().rotation();
  drive(vehicle, 1.0f, 0.3f, 0.0f, 2.0f);  // the driver keeps pressing
  // Exact equality on purpose: two seconds of held throttle may not move or turn the frozen car at
  // all.
  EXPECT_EQ(vehicle.object().position(), frozen_at);
  EXPECT_EQ(vehicle.object().rotation(), facing);
  EXPECT_EQ(vehicle.speed_kmh(), 0.0f);
  body.set_kinematic(false);
  drive(vehicle, 1.0f, 0.0f, 0.0f, 2.0f);
  // Measured as a plain distance, because the car had already turned and no longer faces +Z.
  EXPECT_GT(glm::length(vehicle.object().position() - frozen_at), 2.0f);
  EXPECT_TRUE(std::isfinite(vehicle.object().position().x));
}

TEST_F(VehicleDrivingTest, BadInputIsReportedAndCountsAsNothing) {
  engine::Vehicle& vehicle = car("Car");
  // Three kinds of bad value in one call: NaN becomes 0, a steer of 3 is cut to 1 and a negative
  // brake is raised to 0.
  vehicle.set_input(std::nanf(""), 3.0f, -1.0f);
  EXPECT_TRUE(logged("Vehicle on /Car: throttle input must be a number; using 0"));
  EXPECT_EQ(vehicle.throttle(), 0.0f);
  EXPECT_EQ(vehicle.steer(), 1.0f);  // clamped
  EXPECT_EQ(vehicle.brake(), 0.0f);
}

TEST_F(VehicleDrivingTest, DisablingAndEnablingTheVehicleRebuildsItsWheels) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  vehicle.set_enabled(false);
  EXPECT_FALSE(vehicle.ready());
  vehicle.set_enabled(true);
  EXPECT_TRUE(vehicle.ready());
  // Taking the chassis body away lets go of the wheels; the car keeps going without them.
  vehicle.body()->set_enabled(false);
  EXPECT_FALSE(vehicle.ready());
  physics_steps(5);
  vehicle.body()->set_enabled(true);
  // One physics step after the body returns is enough for the vehicle to have its wheels again;
  // the drive below shows that they also push.
  physics_steps(1);
  EXPECT_TRUE(vehicle.ready());
  drive(vehicle, 1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_GT(vehicle.speed_kmh(), 5.0f);
}

TEST_F(VehicleDrivingTest, TheFirstVehicleFoundFollowsLoadOrderAndSkipsHiddenOnes) {
  Object& hidden_parent = world().create_object("Garage");
  hidden_parent.set_active(false);
  Object& parked = world().create_object("Parked", &hidden_parent);
  // First in load order and active itself, but its parent is hidden, so the search has to pass
  // over it.
  parked.add_component<engine::Vehicle>();
  engine::Vehicle& first = car("First", Vec3(5.0f, 1.1f, 0.0f));
  car("Second", Vec3(-5.0f, 1.1f, 0.0f));
  EXPECT_EQ(engine::find_first_vehicle(world()), &first);
  // A vehicle kept alive across loads is found before those of the scene.
  engine::Vehicle& survivor = car("Survivor", Vec3(0.0f, 1.1f, 10.0f));
  world().scenes().keep_alive(survivor.object());
  EXPECT_EQ(engine::find_first_vehicle(world()), &survivor);
}

}  // namespace
