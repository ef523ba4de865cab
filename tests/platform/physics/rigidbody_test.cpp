/*
 * Exercises rigid body state through motion: each test sets up a body, changes its mode, velocity,
 * force or transform, runs fixed 0.02 s steps, and compares where the body ends up. Several checks
 * come before the next step on purpose, to separate what a setter does at once from what physics
 * does later.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "platform/physics/physics_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class RigidbodyTest : public physics_testing::PhysicsTest {};

TEST_F(RigidbodyTest, FreezingAMovingBodyStopsItWhereItIs) {
  ground();
  Object& truck = body("Truck", Vec3(0.0f, 0.5f, 0.0f), Vec3(2.0f, 1.0f, 4.0f), 1000.0f);
  physics_steps(10);
  rigidbody(truck).set_velocity(Vec3(0.0f, 0.0f, 6.0f));
  physics_steps(10);
  // Ten steps at 6 m/s cover at most 1.2 m; the lower bound leaves room for friction.
  ASSERT_GT(truck.position().z, 0.5f);

  // The velocity must read zero right after the switch, before any step has run.
  rigidbody(truck).set_kinematic(true);
  EXPECT_TRUE(rigidbody(truck).kinematic());
  EXPECT_EQ(rigidbody(truck).velocity(), Vec3(0.0f));
  const Vec3 frozen_at = truck.position();
  physics_steps(50);
  // Exact equality is meant: a frozen body may not drift even slightly.
  EXPECT_EQ(truck.position(), frozen_at);
  EXPECT_EQ(rigidbody(truck).velocity(), Vec3(0.0f));
  rigidbody(truck).set_velocity(Vec3(0.0f, 0.0f, 6.0f));  // ignored while frozen
  physics_steps(5);
  EXPECT_EQ(truck.position(), frozen_at);

  // Unfrozen it starts from rest, and physics moves it again.
  rigidbody(truck).set_kinematic(false);
  EXPECT_EQ(rigidbody(truck).velocity(), Vec3(0.0f));
  rigidbody(truck).set_velocity(Vec3(0.0f, 0.0f, 3.0f));
  physics_steps(10);
  EXPECT_GT(truck.position().z, frozen_at.z + 0.1f);
}

TEST_F(RigidbodyTest, FreezingThroughTheRegistryFieldTakesEffectAtTheNextStep) {
  Object& stone = body("Stone", Vec3(0.0f, 10.0f, 0.0f));
  physics_steps(20);
  ASSERT_LT(stone.position().y, 10.0f);
  const engine::FieldInfo* field = engine::registry().find("Rigidbody")->find_field("isKinematic");
  ASSERT_NE(field, nullptr);
  field->set(rigidbody(stone), engine::Value(true));
  // Unlike the setter, the field write is only relied on after a step, so the frozen position is
  // taken after this one.
  physics_steps(1);
  const Vec3 frozen_at = stone.position();
  physics_steps(20);
  EXPECT_EQ(stone.position(), frozen_at);
  EXPECT_EQ(rigidbody(stone).velocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyByItsTransformAndPushesOthers) {
  ground();
  Object& pusher = body("Pusher", Vec3(-2.0f, 0.5f, 0.0f), Vec3(1.0f), 500.0f);
  rigidbody(pusher).set_kinematic(true);
  Object& crate = body("Crate", Vec3(0.0f, 0.5f, 0.0f));
  physics_steps(5);
  EXPECT_FLOAT_EQ(pusher.position().y, 0.5f);  // no gravity on a kinematic body
  // Sixty moves of 0.05 m carry the pusher from -2 to 1. Its front face then stands at 1.5, which
  // would put the crate's middle near 2; the check at 1.4 tolerates some overlap.
  for (int i = 0; i < 60; ++i) {
    // One small move per step amounts to 2.5 m/s, letting contact build up instead of jumping into
    // the crate.
    pusher.translate(Vec3(0.05f, 0.0f, 0.0f), engine::Space::world);
    physics_steps(1);
  }
  EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);
  EXPECT_GT(crate.position().x, 1.4f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsTheBodyUpright) {
  Object& box_body = body("Box", Vec3(0.0f, 5.0f, 0.0f));
  rigidbody(box_body).set_use_gravity(false);
  rigidbody(box_body).set_freeze_rotation(true);
  // While rotation is frozen this spin must leave no trace, so the rotation is compared exactly
  // with identity.
  rigidbody(box_body).set_angular_velocity(Vec3(0.0f, 3.0f, 0.0f));
  physics_steps(20);
  EXPECT_EQ(box_body.rotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  rigidbody(box_body).set_freeze_rotation(false);
  // Spin is set again after unfreezing. At 3 rad/s for 0.4 s the body turns about 1.2 rad, or 69
  // degrees, far past the bound of 10.
  rigidbody(box_body).set_angular_velocity(Vec3(0.0f, 3.0f, 0.0f));
  physics_steps(20);
  EXPECT_GT(std::abs(box_body.euler_angles().y - 0.0f), 10.0f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsHeightAndForcesMoveIt) {
  Object& balloon = body("Balloon", Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f), 2.0f);
  rigidbody(balloon).set_use_gravity(false);
  physics_steps(50);
  EXPECT_FLOAT_EQ(balloon.position().y, 5.0f);
  // 4 N on 2 kg for 0.5 s: 2 m/s² -> 1 m/s.
  for (int i = 0; i < 25; ++i) {
    // Force is added anew before each step because it acts for one step only; a lasting force
    // would pile up and overshoot 1 m/s.
    rigidbody(balloon).add_force(Vec3(4.0f, 0.0f, 0.0f));
    physics_steps(1);
  }
  EXPECT_NEAR(rigidbody(balloon).velocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByItsTransformPutsItThere) {
  ground();
  Object& crate = body("Crate", Vec3(0.0f, 0.5f, 0.0f));
  physics_steps(120);  // asleep by now
  crate.set_position(Vec3(10.0f, 3.0f, 0.0f));
  physics_steps(1);
  // After one step the crate must still be at the new x, not pulled back to where physics last had
  // it.
  EXPECT_NEAR(crate.position().x, 10.0f, 1e-4f);
  physics_steps(100);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);  // woke up and fell
}

TEST_F(RigidbodyTest, BadMassIsReportedAndTheBodyStillMoves) {
  // The error is expected as soon as the mass is set, before any step.
  Object& stone = body("Stone", Vec3(0.0f, 10.0f, 0.0f), Vec3(1.0f), -3.0f);
  EXPECT_TRUE(logged("Rigidbody on /Stone: mass -3 must be above 0 kg"));
  physics_steps(10);
  EXPECT_LT(stone.position().y, 10.0f);
  EXPECT_EQ(errors(), 1u);  // once, not every step
}

TEST_F(RigidbodyTest, BadVelocityIsRefused) {
  Object& stone = body("Stone", Vec3(0.0f, 10.0f, 0.0f));
  // One NaN would spread into the position at the next step, so the whole vector has to be turned
  // down.
  rigidbody(stone).set_velocity(Vec3(std::nanf(""), 0.0f, 0.0f));
  EXPECT_TRUE(logged("Rigidbody on /Stone: velocity must be a finite vector"));
  physics_steps(5);
  EXPECT_TRUE(std::isfinite(stone.position().x));
}

TEST_F(RigidbodyTest, WithoutAPhysicsServiceABodySaysSoAndStaysOut) {
  // This world is separate from the fixture's, so it is stepped directly; physics_steps would
  // advance the other one.
  engine::World bare;  // a world with no services at all
  Object& stone = bare.create_object("Stone");
  auto& stone_body = stone.add_component<engine::Rigidbody>();
  EXPECT_TRUE(logged("Rigidbody on /Stone: no physics service is installed"));
  EXPECT_FALSE(stone_body.in_physics());
  bare.step(0.02f);
  EXPECT_EQ(stone.position(), Vec3(0.0f));
  // Reading the velocity of a body outside physics gives zero instead of failing.
  EXPECT_EQ(stone_body.velocity(), Vec3(0.0f));
}

}  // namespace
