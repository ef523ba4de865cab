/*
 * Has an Autopilot drive a simulated car over flat ground and checks where it ends up, how long it
 * takes and how it fails. A test builds a car, lets it settle, gives the pilot its points and
 * steps frames until the state is no longer driving. The final state, the distance to the goal and
 * the failure text are then compared. Distances are measured flat, so the height of the car's body
 * does not count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "platform/vehicle/autopilot.h"
#include "vehicle_fixture.h"

namespace {

using engine::Autopilot;
using engine::AutopilotState;
using engine::Object;
using engine::Vec3;

class AutopilotTest : public vehicle_testing::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground(1000.0f);
  }
  // Runs frames of 1/60 s, as headless runs do, until the drive ends or
  // `seconds` pass; records the car's position every frame.
  std::vector<Vec3> run(Autopilot& pilot, float seconds) {
    // Expects a drive to have been started: if the state is not driving, no frame is stepped and
    // the track is empty. The state is tested before each step, so the position of the frame that
    // ends the drive is recorded too.
    std::vector<Vec3> track;
    // The fraction is cut off; 30 seconds give at most 1800 frames.
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && pilot.state() == AutopilotState::driving; ++i) {
      step();
      track.push_back(pilot.object().position());
    }
    return track;
  }
};

TEST_F(AutopilotTest, DrivesToAPoint30MetresAwayAndStopsThere) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  auto& pilot = vehicle.object().add_component<Autopilot>();
  const Vec3 goal(0.0f, 0.0f, 30.0f);
  pilot.drive_to(goal);
  run(pilot, 30.0f);
  // Stops the test here if the drive failed or ran out of frames, and prints the pilot's own
  // reason, which says more than the distance checks would.
  ASSERT_EQ(pilot.state(), AutopilotState::done) << pilot.failure();
  EXPECT_LE(vehicle_testing::flat_distance(vehicle.object().position(), goal), pilot.tolerance());
  EXPECT_LT(pilot.elapsed(), 15.0f);
  // It stays stopped: the brake is held.
  step(60);
  EXPECT_LE(vehicle_testing::flat_distance(vehicle.object().position(), goal), pilot.tolerance());
  EXPECT_NEAR(vehicle.speed_kmh(), 0.0f, 0.3f);
}

TEST_F(AutopilotTest, DrivesAroundACornerThroughTwoWaypoints) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  auto& pilot = vehicle.object().add_component<Autopilot>();
  const Vec3 corner(0.0f, 0.0f, 25.0f);
  const Vec3 goal(20.0f, 0.0f, 25.0f);
  pilot.follow({corner, goal});
  const std::vector<Vec3> track = run(pilot, 40.0f);
  ASSERT_EQ(pilot.state(), AutopilotState::done) << pilot.failure();
  EXPECT_LE(vehicle_testing::flat_distance(vehicle.object().position(), goal), pilot.tolerance());
  // It went by the corner, not straight across.
  float closest = 1e9f;
  for (const Vec3& p : track) {
    closest = std::min(closest, vehicle_testing::flat_distance(p, corner));
  }
  EXPECT_LT(closest, 4.0f);
  // Points count from 0, so 1 is the second and last; the index stays there when the drive is
  // done.
  EXPECT_EQ(pilot.current_point(), 1u);
}

TEST_F(AutopilotTest, ReachesAPointCloseBehindByBackingUp) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  auto& pilot = vehicle.object().add_component<Autopilot>();
  // The car faces along +Z, so this goal is 6 metres behind and 2 to the side, too near for a wide
  // turn.
  const Vec3 goal(2.0f, 0.0f, -6.0f);
  pilot.drive_to(goal);
  run(pilot, 40.0f);
  ASSERT_EQ(pilot.state(), AutopilotState::done) << pilot.failure();
  EXPECT_LE(vehicle_testing::flat_distance(vehicle.object().position(), goal), pilot.tolerance());
}

// Compares positions exactly, without a tolerance: any difference between the two runs, however
// small, is a failure.
TEST_F(AutopilotTest, TheSameRunTwiceGivesTheSamePositions) {
  std::vector<std::vector<Vec3>> runs;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A fresh world each time, built the same way.
    fresh_world();
    ground(1000.0f);
    engine::Vehicle& vehicle = car("Car", Vec3(3.0f, 1.1f, -2.0f), 30.0f);
    settle();
    auto& pilot = vehicle.object().add_component<Autopilot>();
    pilot.follow({Vec3(10.0f, 0.0f, 15.0f), Vec3(-5.0f, 0.0f, 25.0f)});
    runs.push_back(run(pilot, 40.0f));
    EXPECT_EQ(pilot.state(), AutopilotState::done) << pilot.failure();
  }
  // Equal lengths are required first, because the loop indexes both tracks by the size of the
  // first.
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (std::size_t i = 0; i < runs[0].size(); ++i) {
    ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i;
  }
}

TEST_F(AutopilotTest, ADriveThatTakesTooLongFails) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  auto& pilot = vehicle.object().add_component<Autopilot>();
  // 200 metres in 2 seconds would take an average of 360 km/h, so the timeout is sure to come
  // first. The 5 seconds given to run() leave room for it, and the loop ends as soon as the state
  // is failed.
  pilot.set_timeout(2.0f);
  pilot.drive_to(Vec3(0.0f, 0.0f, 200.0f));
  run(pilot, 5.0f);
  EXPECT_EQ(pilot.state(), AutopilotState::failed);
  EXPECT_NE(pilot.failure().find("did not reach point 1 of 1 at (0, 0, 200) within 2 s"),
            std::string::npos)
      << pilot.failure();
  EXPECT_TRUE(logged("Autopilot on /Car: did not reach point 1 of 1"));
  // Failing holds the brake.
  EXPECT_EQ(vehicle.brake(), 1.0f);
}

TEST_F(AutopilotTest, FailsWithoutAVehicleOrPoints) {
  Object& pilot_object = world().create_object("Pilot");
  auto& pilot = pilot_object.add_component<Autopilot>();
  pilot.drive_to(Vec3(0.0f, 0.0f, 10.0f));
  // A missing vehicle is found when physics steps, so one step is needed before the state is read.
  physics_steps(1);
  EXPECT_EQ(pilot.state(), AutopilotState::failed);
  EXPECT_EQ(pilot.failure(), "there is no vehicle to drive");
  car("Car");
  // An empty list fails at once, with no step in between. The car is added first so that the
  // missing vehicle cannot be the reason.
  pilot.follow({});
  EXPECT_EQ(pilot.state(), AutopilotState::failed);
  EXPECT_EQ(pilot.failure(), "no points to drive to");
}

// Walkthroughs drive through the registry: waypoints set as a field, "Go"
// and "State" called as handlers.
TEST_F(AutopilotTest, RunsFromTheRegistryOnAnotherObject) {
  engine::Vehicle& vehicle = car("Car");
  settle();
  Object& driver = world().create_object("Driver");
  auto& pilot = driver.add_component<Autopilot>();
  const engine::ComponentType* type = engine::registry().find("Autopilot");
  ASSERT_NE(type, nullptr);
  // The pilot sits on an object without a vehicle, so the car has to be given to it through this
  // field.
  type->find_field("vehicle")->set(pilot, engine::Value(engine::Ref<engine::Component>(vehicle)));
  type->find_field("waypoints")
      ->set(pilot, engine::Value(engine::Value::List{engine::Value(Vec3(-8.0f, 0.0f, 12.0f))}));
  type->find_handler("Go")->call(pilot, {});
  // The state reads "driving" straight after Go, before any frame; run() relies on this to enter
  // its loop.
  EXPECT_EQ(type->find_handler("State")->call(pilot, {}).get_if<std::string>()[0], "driving");
  run(pilot, 30.0f);
  EXPECT_EQ(*type->find_handler("State")->call(pilot, {}).get_if<std::string>(), "done");
  EXPECT_LE(vehicle_testing::flat_distance(vehicle.object().position(), Vec3(-8.0f, 0.0f, 12.0f)),
            pilot.tolerance());
}

}  // namespace
