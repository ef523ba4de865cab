/*
 * Drives the spinning components through real frames and compares the resulting rotations with
 * ones computed in the test. The per-frame spinners get mixed frame times, to show that only the
 * number of frames counts, while the physics-driven one gets times that add up to whole physics
 * steps. Starting orientations are usually yawed, so that a turn about an own axis can be told
 * from one about a world axis. The wheel group tests call handlers by name through HandlerCall and
 * check its result.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "controls/animators/as_rotation.h"
#include "controls/animators/rotate_checkpoint.h"
#include "controls/animators/rotate_game_object.h"
#include "controls/animators/wheel_moving.h"
#include "controls_fixture.h"
#include "platform/core/registry/registry.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

/// How close two rotations are: 1 when equal.
float sameness(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation but give a dot product of -1, so the sign
  // is dropped. The result reaches 1 only for unit quaternions.
  return std::abs(glm::dot(a, b));
}

struct CheckpointCase {
  const char* name;
  // Copied to rotateX, rotateY and rotateZ. Several may be set at once, and `axis` then names the
  // one expected to win.
  bool x, y, z;
  Vec3 axis;  // zero: no turn
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const CheckpointCase& c, std::ostream* out) {
  *out << c.name;
}

class RotateCheckpointTest : public controls_testing::ControlsTest,
                             public testing::WithParamInterface<CheckpointCase> {};

TEST_P(RotateCheckpointTest, TurnsAboutOneOwnAxisByItsSpeedPerFrame) {
  const CheckpointCase& c = GetParam();
  Object& wheel = make_object("Wheel", {}, {0.0f, 90.0f, 0.0f});
  const Quat start = wheel.rotation();
  auto& spin = wheel.add_component<RotateCheckpoint>();
  spin.rotateX = c.x;
  spin.rotateY = c.y;
  spin.rotateZ = c.z;
  step(3, 1.0f / 60.0f);
  // With the three frames before, this makes five frames. If the turn were scaled by time, these
  // longer frames would turn the wheel further than the first ones.
  step(2, 1.0f / 20.0f);  // per frame, whatever the frame time
  // Five frames at 2 degrees each make the 10 degrees. Multiplying on the right turns about the
  // wheel's own axis; after the 90 degree yaw, its own X and Z differ from the world's. The zero
  // axis is handled apart because no rotation can be built from it.
  const Quat expected = c.axis == Vec3(0.0f) ? start : start * engine::angle_axis(10.0f, c.axis);
  // The dot product is the cosine of half the angle between the two, so a tolerance of 1e-6 allows
  // an error of about 0.16 degrees.
  EXPECT_NEAR(sameness(wheel.rotation(), expected), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, RotateCheckpointTest,
    testing::Values(CheckpointCase{"X", true, false, false, engine::kRight},
                    CheckpointCase{"Y", false, true, false, engine::kUp},
                    CheckpointCase{"Z", false, false, true, engine::kForward},
                    CheckpointCase{"XWinsOverZ", true, false, true, engine::kRight},
                    CheckpointCase{"YWinsOverZ", false, true, true, engine::kUp},
                    CheckpointCase{"None", false, false, false, Vec3(0.0f)}),
    [](const auto& p) { return std::string(p.param.name); });

class SpinnerTest : public controls_testing::ControlsTest {};

TEST_F(SpinnerTest, WheelGroupHandlerStopsOnlyItsOwnWheelsForGood) {
  auto& wheels = make_object("Truck").add_component<Wheel_Moving>();
  std::vector<RotateCheckpoint*> spinners;
  // Two wheels go to each group in turn, so spinners 0 and 1 belong to T1, 2 and 3 to T2, and 4
  // and 5 to T3.
  for (auto* group : {&wheels.Wheels_T1, &wheels.Wheels_T2, &wheels.Wheels_T3}) {
    for (int i = 0; i < 2; ++i) {
      Object& wheel = make_object("Wheel");
      auto& spin = wheel.add_component<RotateCheckpoint>();
      spin.rotateX = true;
      spinners.push_back(&spin);
      group->push_back(wheel);
    }
  }
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  ASSERT_TRUE(
      (engine::HandlerCall{engine::Ref<engine::Component>(wheels), "Wheel_T2_Fun", {}}.invoke()));
  // Taken after the call and before the five frames, so any further turn would show. Exact
  // equality is fair because nothing should touch a stopped wheel.
  const Quat stopped = spinners[2]->object().rotation();
  step(5);
  EXPECT_TRUE(spinners[0]->enabled());
  EXPECT_TRUE(spinners[1]->enabled());
  EXPECT_FALSE(spinners[2]->enabled());
  EXPECT_FALSE(spinners[3]->enabled());
  EXPECT_TRUE(spinners[4]->enabled());
  EXPECT_EQ(spinners[2]->object().rotation(), stopped);
  wheels.Wheel_T2_Fun();
  EXPECT_FALSE(spinners[3]->enabled()) << "calling again keeps them stopped";
}

TEST_F(SpinnerTest, AWheelWithoutASpinnerIsReportedOnce) {
  auto& wheels = make_object("Truck").add_component<Wheel_Moving>();
  wheels.Wheels_T1.push_back(make_object("BareWheel"));
  EXPECT_FALSE(
      (engine::HandlerCall{engine::Ref<engine::Component>(wheels), "Wheel_T1_Fun", {}}.invoke()));
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("/BareWheel has no RotateCheckpoint"));
}

TEST_F(SpinnerTest, AsRotationTurnsByItsSpeedPerFrameAboutOwnAxes) {
  Object& sign = make_object("Sign", {}, {0.0f, 45.0f, 0.0f});
  const Quat start = sign.rotation();
  sign.add_component<AS_rotation>().Speed = {1.0f, 2.0f, 3.0f};
  step(1, 1.0f / 60.0f);
  step(1, 1.0f / 15.0f);
  // The turn is applied twice as a whole. Doubling the angles to 2, 4 and 6 degrees would give a
  // slightly different rotation, since turns about different axes do not commute.
  const Quat turn = engine::quat_from_euler({1.0f, 2.0f, 3.0f});
  EXPECT_NEAR(sameness(sign.rotation(), start * turn * turn), 1.0f, 1e-6f);
}

TEST_F(SpinnerTest, RotateGameObjectSpinsAboutTheWorldXAxisOnEveryPhysicsStep) {
  Object& drill = make_object("Drill", {}, {0.0f, 90.0f, 0.0f});
  const Quat start = drill.rotation();
  auto& spin = drill.add_component<RotateGameObject>();
  spin.set_enabled(false);  // as the scene holds it until the "drill" button
  step(5, 0.02f);
  EXPECT_EQ(drill.rotation(), start);

  spin.set_enabled(true);
  // The default X speed of -2000 degrees per second times 0.02 s gives the -40.
  step(1, 0.02f);  // one physics step of 0.02 s: -40 degrees
  // Multiplying on the left turns about the world axis. With the drill yawed by 90 degrees, a turn
  // about its own X would end in another orientation.
  EXPECT_NEAR(sameness(drill.rotation(), engine::angle_axis(-40.0f, engine::kRight) * start), 1.0f,
              1e-6f);
  step(2, 0.01f);  // two short frames make one more step
  EXPECT_NEAR(sameness(drill.rotation(), engine::angle_axis(-80.0f, engine::kRight) * start), 1.0f,
              1e-6f);
}

TEST_F(SpinnerTest, RotateGameObjectDefaultsAndSceneFields) {
  const auto* type = engine::registry().find("RotateGameObject");
  ASSERT_NE(type, nullptr);
  RotateGameObject spin;
  // Read through the registered field, which checks the scene's field name and its double type
  // together with the default.
  EXPECT_EQ(*type->find_field("rot_speed_x")->get(spin).get_if<double>(), -2000.0);
  EXPECT_EQ(*type->find_field("rot_speed_y")->get(spin).get_if<double>(), 0.0);
  EXPECT_EQ(*type->find_field("rot_speed_z")->get(spin).get_if<double>(), 0.0);
}

}  // namespace
