/*
 * Checks a camera that circles a target at a fixed distance. RotateAround takes its first yaw and
 * pitch from its object's own angles, then on each frame advances the yaw by scaled time, clamps
 * the pitch and places the object so that it faces the target. The tests compare that position
 * with one worked out separately from yaw, pitch and distance.
 */
#include <gtest/gtest.h>

#include "controls/animators/rotate_around.h"
#include "controls_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::Object;
using engine::Vec3;

class RotateAroundTest : public controls_testing::ControlsTest {
 protected:
  /// An orbit camera at a world pose, looking at a target at (1, 2, 3).
  RotateAround& camera(Vec3 euler) {
    target = &make_object("Target", {1.0f, 2.0f, 3.0f});
    Object& object = make_object("OrbitCamera", {}, euler);
    auto& orbit = object.add_component<RotateAround>();
    orbit.target = *target;
    orbit.distance = 6.0f;
    return orbit;
  }

  /// Where the camera belongs for a yaw and pitch.
  Vec3 expected_position(float yaw, float pitch, float distance) const {
    // Steps back from the target along the rotated z axis. With yaw and pitch 0 and distance 6, a
    // target at (1, 2, 3) puts the camera at (1, 2, -3).
    return target->position() +
           engine::quat_from_euler({pitch, yaw, 0.0f}) * Vec3(0.0f, 0.0f, -distance);
  }

  Object* target = nullptr;
};

TEST_F(RotateAroundTest, StartsFromItsOwnAnglesAndPlacesItselfAroundTheTarget) {
  RotateAround& orbit = camera({30.0f, 45.0f, 0.0f});
  step();
  EXPECT_NEAR(orbit.yaw(), 45.0f, 1e-3f);
  EXPECT_NEAR(orbit.pitch(), 30.0f, 1e-3f);
  const Vec3 at = orbit.object().position();
  const Vec3 want = expected_position(45.0f, 30.0f, 6.0f);
  EXPECT_NEAR(glm::distance(at, want), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(orbit.object().forward(), glm::normalize(target->position() - at)), 1.0f,
              1e-5f)
      << "faces the target";
}

TEST_F(RotateAroundTest, TurnsFiveDegreesPerSecondAtSpeedOneAndScalesWithTime) {
  RotateAround& orbit = camera({10.0f, 0.0f, 0.0f});
  orbit.rotationSpeed = 1.0f;  // x xSpeed 250 x 0.02 = 5 degrees per second
  step();
  // Taken after the first frame, so the start and whatever that frame turned do not count towards
  // the 10 degrees expected from two seconds.
  const float start = orbit.yaw();
  run_for(2.0f);
  EXPECT_NEAR(orbit.yaw() - start, 10.0f, 1e-2f);
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  run_for(1.0f);
  EXPECT_NEAR(orbit.yaw() - start, 10.0f, 1e-2f) << "paused";
}

TEST_F(RotateAroundTest, PitchIsClampedToItsLimitsOnTheFirstFrame) {
  RotateAround& orbit = camera({85.0f, 0.0f, 0.0f});
  step();
  EXPECT_EQ(orbit.pitch(), 80.0f);
  EXPECT_NEAR(glm::distance(orbit.object().position(), expected_position(orbit.yaw(), 80.0f, 6.0f)),
              0.0f, 1e-4f);
}

TEST_F(RotateAroundTest, WithoutATargetTheFrameStepDoesNothing) {
  RotateAround& orbit = camera({20.0f, 0.0f, 0.0f});
  orbit.rotationSpeed = 1.0f;
  step();
  target->destroy();
  step();  // the target goes at the end of this frame
  // The camera may still turn during the frame in which the target goes, so its resting place is
  // read only afterwards.
  const Vec3 placed = orbit.object().position();
  step(30);
  EXPECT_EQ(orbit.object().position(), placed);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(RotateAroundTest, FreezesTheRotationOfItsRigidBody) {
  Object& object = make_object("OrbitCamera");
  auto& body = object.add_component<engine::Rigidbody>();
  object.add_component<RotateAround>().target = make_object("Target");
  // Adding the component changes nothing yet; the body is frozen once the first frame has run.
  EXPECT_FALSE(body.freeze_rotation());
  step();
  EXPECT_TRUE(body.freeze_rotation());
}

}  // namespace
