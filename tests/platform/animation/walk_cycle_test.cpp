// The walking figure: limbs swing by how fast the figure's object crosses
// the ground, rest when it stands, and ignore jumps.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/animation/walk_cycle.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;
using engine::WalkCycle;

constexpr float kDt = 1.0f / 60.0f;
// The shoulders rest turned out a little, so a pose that forgets the rest
// rotation shows.
const Vec3 kShoulderRest{0.0f, 0.0f, 8.0f};
const Vec3 kHipsRest{0.0f, 0.9f, 0.0f};

/// Degrees the joint is turned about its own X axis beyond its rest.
float pitch_from_rest(const Object& joint, const Quat& rest) {
  const Quat delta = glm::inverse(rest) * joint.local_rotation();
  EXPECT_NEAR(delta.y, 0.0f, 1e-5f) << joint.name() << " turned about another axis";
  EXPECT_NEAR(delta.z, 0.0f, 1e-5f) << joint.name() << " turned about another axis";
  return 2.0f * std::atan2(delta.x, delta.w) * 180.0f / std::numbers::pi_v<float>;
}

class WalkCycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    walker_ = &world().create_object("Walker");
    walker_->set_active(false);
    hips_ = &world().create_object("Hips", walker_);
    hips_->set_local_position(kHipsRest);
    left_arm_ = &limb("Left_Arm", hips_);
    right_arm_ = &limb("Right_Arm", hips_);
    left_arm_->set_local_euler_angles(kShoulderRest);
    right_arm_->set_local_euler_angles(-kShoulderRest);
    left_forearm_ = &limb("Left_Forearm", left_arm_);
    right_forearm_ = &limb("Right_Forearm", right_arm_);
    left_leg_ = &limb("Left_Leg", hips_);
    right_leg_ = &limb("Right_Leg", hips_);
    left_shin_ = &limb("Left_Shin", left_leg_);
    right_shin_ = &limb("Right_Shin", right_leg_);
    cycle_ = &walker_->add_component<WalkCycle>();
    cycle_->leftArm = left_arm_;
    cycle_->rightArm = right_arm_;
    cycle_->leftForearm = left_forearm_;
    cycle_->rightForearm = right_forearm_;
    cycle_->leftLeg = left_leg_;
    cycle_->rightLeg = right_leg_;
    cycle_->leftShin = left_shin_;
    cycle_->rightShin = right_shin_;
    cycle_->hips = hips_;
    // The sizes the expectations below are worked out from, whatever the
    // defaults become.
    cycle_->strideLength = 1.4f;
    cycle_->swingAngle = 28.0f;
    cycle_->armSwingAngle = 24.0f;
    cycle_->bobHeight = 0.04f;
    cycle_->fullStrideSpeed = 1.5f;
    cycle_->teleportSpeed = 15.0f;
    walker_->set_active(true);
    step();
  }

  Object& limb(const char* name, Object* parent) { return world().create_object(name, parent); }

  /// Moves the walker `velocity` metres per second for `seconds`, one frame
  /// at a time, as a game component would.
  void walk(Vec3 velocity, float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      walker_->set_position(walker_->position() + velocity * kDt);
      step(1, kDt);
    }
  }

  float leg(const Object* joint) const { return pitch_from_rest(*joint, Quat(1, 0, 0, 0)); }
  float left_arm() const {
    return pitch_from_rest(*left_arm_, engine::quat_from_euler(kShoulderRest));
  }
  float right_arm() const {
    return pitch_from_rest(*right_arm_, engine::quat_from_euler(-kShoulderRest));
  }

  void expect_at_rest(const char* when) const {
    EXPECT_EQ(left_arm_->local_rotation(), engine::quat_from_euler(kShoulderRest)) << when;
    EXPECT_EQ(right_arm_->local_rotation(), engine::quat_from_euler(-kShoulderRest)) << when;
    for (const Object* joint :
         {left_forearm_, right_forearm_, left_leg_, right_leg_, left_shin_, right_shin_}) {
      EXPECT_EQ(joint->local_rotation(), Quat(1, 0, 0, 0)) << joint->name() << " " << when;
    }
    EXPECT_EQ(hips_->local_position(), kHipsRest) << when;
  }

  Object* walker_ = nullptr;
  Object* hips_ = nullptr;
  Object* left_arm_ = nullptr;
  Object* right_arm_ = nullptr;
  Object* left_forearm_ = nullptr;
  Object* right_forearm_ = nullptr;
  Object* left_leg_ = nullptr;
  Object* right_leg_ = nullptr;
  Object* left_shin_ = nullptr;
  Object* right_shin_ = nullptr;
  WalkCycle* cycle_ = nullptr;
};

TEST_F(WalkCycleTest, StandingStillOrMovingOnlyUpAndDownRests) {
  step(60);
  expect_at_rest("standing");
  EXPECT_EQ(cycle_->speed(), 0.0f);
  walk({0.0f, 2.0f, 0.0f}, 1.0f);  // a lift, a slope under the feet: no step taken
  expect_at_rest("lifted");
}

// Steady ground speeds, in the walker's facing or not: the legs reach the
// stride's angle (a share of it below full-stride speed), and complete a
// cycle every stride length.
struct GaitCase {
  const char* name;
  Vec3 velocity;
  float leg_swing;  // degrees either way
  float cycles_per_second;
  float hips_drop;  // metres, the deepest bob
};
const GaitCase kGaits[] = {
    {"slow walk", {0.0f, 0.0f, 0.75f}, 14.0f, 0.75f / 1.4f, 0.02f},
    {"walk", {0.0f, 0.0f, 1.5f}, 28.0f, 1.5f / 1.4f, 0.04f},
    {"walk sideways", {1.5f, 0.0f, 0.0f}, 28.0f, 1.5f / 1.4f, 0.04f},
    {"run", {0.0f, 0.0f, 4.2f}, 28.0f, 4.2f / 1.4f, 0.04f},
};

TEST_F(WalkCycleTest, GaitsSwingByGroundSpeed) {
  for (const GaitCase& gait : kGaits) {
    SCOPED_TRACE(gait.name);
    walk(gait.velocity, 1.0f);  // settle into the stride
    float widest = 0.0f;
    float deepest = 0.0f;
    int wraps = 0;
    float last_phase = cycle_->phase();
    bool knee_bent_on_the_back_swing = false;
    const int frames = 180;
    for (int i = 0; i < frames; ++i) {
      walk(gait.velocity, kDt);
      const float left = leg(left_leg_);
      const float right = leg(right_leg_);
      EXPECT_NEAR(left, -right, 1e-3f) << "legs in opposite phase";
      EXPECT_NEAR(left_arm(), -left * 24.0f / 28.0f, 1e-3f)
          << "each arm swings against its side's leg";
      EXPECT_NEAR(right_arm(), -left_arm(), 1e-3f);
      // The phase is sampled after the pose: the left leg swings forward
      // (its angle falls, since forward is negative) while cos(phase) > 0.
      const float left_knee = leg(left_shin_);
      EXPECT_GE(left_knee, -1e-4f) << "a knee never bends forwards";
      if (left_knee > 1.0f && std::cos(cycle_->phase()) < -0.2f) {
        knee_bent_on_the_back_swing = true;
      }
      deepest = std::max(deepest, kHipsRest.y - hips_->local_position().y);
      widest = std::max(widest, std::abs(left));
      if (cycle_->phase() < last_phase) {
        ++wraps;
      }
      last_phase = cycle_->phase();
    }
    EXPECT_NEAR(widest, gait.leg_swing, 0.6f);
    EXPECT_NEAR(deepest, gait.hips_drop, 0.001f);
    EXPECT_FALSE(knee_bent_on_the_back_swing);
    EXPECT_NEAR(wraps, gait.cycles_per_second * frames * kDt, 1.0f);
    EXPECT_LT(leg(left_forearm_), 0.0f) << "elbows bent forward while walking";
    EXPECT_EQ(walker_->local_rotation(), Quat(1, 0, 0, 0)) << "the walker itself is never turned";
    walk({}, 1.0f);
    expect_at_rest("after stopping");
  }
}

TEST_F(WalkCycleTest, RunningCyclesFasterThanWalking) {
  walk({0.0f, 0.0f, 1.5f}, 1.0f);
  const float before_walk = cycle_->phase();
  walk({0.0f, 0.0f, 1.5f}, 0.2f);
  float walked = cycle_->phase() - before_walk;
  walked += walked < 0.0f ? 2.0f * std::numbers::pi_v<float> : 0.0f;
  walk({0.0f, 0.0f, 4.5f}, 1.0f);
  const float before_run = cycle_->phase();
  walk({0.0f, 0.0f, 4.5f}, 0.2f);
  float ran = cycle_->phase() - before_run;
  ran += ran < 0.0f ? 2.0f * std::numbers::pi_v<float> : 0.0f;
  EXPECT_NEAR(ran / walked, 3.0f, 0.05f);
}

TEST_F(WalkCycleTest, WalkingBackwardsTurnsTheCycleBack) {
  walk({0.0f, 0.0f, -1.5f}, 1.0f);
  EXPECT_LT(cycle_->speed(), -1.4f);
  const float before = cycle_->phase();
  walk({0.0f, 0.0f, -1.5f}, 0.1f);
  float moved = cycle_->phase() - before;
  moved -= moved > std::numbers::pi_v<float> ? 2.0f * std::numbers::pi_v<float> : 0.0f;
  EXPECT_NEAR(moved, -1.5f * 0.1f / 1.4f * 2.0f * std::numbers::pi_v<float>, 0.02f);
}

TEST_F(WalkCycleTest, ATeleportIsNotAStep) {
  walker_->set_position({50.0f, 0.0f, -80.0f});
  step(30);
  expect_at_rest("after a jump from standing");
  EXPECT_EQ(cycle_->phase(), 0.0f);

  walk({0.0f, 0.0f, 1.5f}, 1.0f);
  const float speed = cycle_->speed();
  const float before = cycle_->phase();
  walker_->set_position(walker_->position() + Vec3{0.0f, 0.0f, 40.0f});
  step(1, kDt);
  EXPECT_EQ(cycle_->speed(), speed) << "the jump neither speeds the walk up nor stops it";
  EXPECT_NEAR(cycle_->phase() - before, speed * kDt / 1.4f * 2.0f * std::numbers::pi_v<float>,
              1e-4f);
  EXPECT_LE(std::abs(leg(left_leg_)), 28.0f + 1e-3f);
}

TEST_F(WalkCycleTest, AHiddenOrDisabledFigureIsPutBackAtRestAndMovingItMeanwhileCountsNot) {
  walk({0.0f, 0.0f, 1.5f}, 0.8f);
  ASSERT_GT(std::abs(leg(left_leg_)), 1.0f);
  walker_->set_active(false);
  expect_at_rest("hidden");
  // Placed a little way off while hidden: near enough to pass for a step.
  walker_->set_position(walker_->position() + Vec3{0.0f, 0.0f, 0.1f});
  walker_->set_active(true);
  step(1);
  expect_at_rest("shown again where it was placed");
  walk({0.0f, 0.0f, 1.5f}, 0.8f);
  cycle_->set_enabled(false);
  expect_at_rest("disabled");
}

TEST_F(WalkCycleTest, APauseHoldsThePose) {
  walk({0.0f, 0.0f, 1.5f}, 0.8f);
  const float phase = cycle_->phase();
  const Quat pose = left_leg_->local_rotation();
  world().time().set_time_scale(0.0f);
  walk({0.0f, 0.0f, 1.5f}, 0.5f);  // moved by something that ignores the pause
  step(30);
  EXPECT_EQ(cycle_->phase(), phase);
  EXPECT_EQ(left_leg_->local_rotation(), pose);
}

TEST_F(WalkCycleTest, WalkingAllocatesNothingPerFrame) {
  walk({0.0f, 0.0f, 1.5f}, 0.5f);
  testing_support::arm_allocation_counter();
  walk({0.0f, 0.0f, 1.5f}, 1.0f);
  walk({}, 1.0f);
  EXPECT_EQ(testing_support::disarm_allocation_counter(), 0);
}

}  // namespace
