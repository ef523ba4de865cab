#include "platform/animation/walk_cycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Seconds over which the measured speed settles: long enough to even out
// frames in which the physics moved the object not at all or twice, short
// enough that a stop reads as a stop within a few steps.
constexpr float kSpeedSettle = 0.12f;
// Below this ground speed, metres per second, the figure stands.
constexpr float kStandingSpeed = 0.05f;

enum JointIndex : int {
  kLeftArm,
  kRightArm,
  kLeftForearm,
  kRightForearm,
  kLeftLeg,
  kRightLeg,
  kLeftShin,
  kRightShin,
};

void turn(const Ref<Object>& joint, const Quat& rest, float pitch_degrees) {
  if (Object* object = joint.get()) {
    object->set_local_rotation(rest * angle_axis(pitch_degrees, kRight));
  }
}

}  // namespace

void WalkCycle::on_enabled() {
  has_last_position_ = false;
  speed_ = 0.0f;
  phase_ = 0.0f;
  take_rest_pose();
}

void WalkCycle::on_disabled() {
  put_back_rest_pose();
}

void WalkCycle::take_rest_pose() {
  const Ref<Object>* limbs[] = {&leftArm, &rightArm, &leftForearm, &rightForearm,
                                &leftLeg, &rightLeg, &leftShin,    &rightShin};
  for (int i = 0; i < 8; ++i) {
    joints_[i].object = *limbs[i];
    if (Object* object = limbs[i]->get()) {
      joints_[i].rest = object->local_rotation();
    }
  }
  hips_at_rest_ = hips;
  if (Object* object = hips.get()) {
    hips_rest_ = object->local_position();
  }
  posed_ = false;
}

void WalkCycle::put_back_rest_pose() {
  if (!posed_) {
    return;
  }
  for (const Joint& joint : joints_) {
    if (Object* object = joint.object.get()) {
      object->set_local_rotation(joint.rest);
    }
  }
  if (Object* object = hips_at_rest_.get()) {
    object->set_local_position(hips_rest_);
  }
  posed_ = false;
}

void WalkCycle::on_late_frame() {
  const float dt = world().time().delta_time();
  const Vec3 position = object().position();
  if (!has_last_position_) {
    last_position_ = position;
    has_last_position_ = true;
    return;
  }
  // Across the ground only: climbing a step or riding a lift is not walking.
  const Vec3 moved{position.x - last_position_.x, 0.0f, position.z - last_position_.z};
  last_position_ = position;
  if (dt <= 0.0f) {
    return;  // paused: hold the pose where it is
  }
  const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  const float measured = distance / dt;
  if (std::isfinite(measured) && measured <= teleportSpeed) {
    const Vec3 facing = object().forward();
    const float along = moved.x * facing.x + moved.z * facing.z;
    const float signed_speed = along < 0.0f ? -measured : measured;
    speed_ += (signed_speed - speed_) * std::min(1.0f, dt / kSpeedSettle);
  }
  // A jump further than anyone walks in a frame keeps the speed it had.

  const float ground_speed = std::abs(speed_);
  if (ground_speed < kStandingSpeed) {
    speed_ = 0.0f;
    put_back_rest_pose();
    return;
  }
  if (strideLength > 0.0f) {
    phase_ = std::fmod(phase_ + speed_ * dt / strideLength * kTwoPi, kTwoPi);
    if (phase_ < 0.0f) {
      phase_ += kTwoPi;
    }
  }
  const float share =
      fullStrideSpeed > 0.0f ? std::min(1.0f, ground_speed / fullStrideSpeed) : 1.0f;
  pose(share);
}

void WalkCycle::pose(float stride_share) {
  const float s = std::sin(phase_);
  const float c = std::cos(phase_);
  // A turn about +X swings a hanging limb backwards, so forward is negative.
  const float leg = swingAngle * stride_share * s;
  const float arm = armSwingAngle * stride_share * s;
  turn(joints_[kLeftLeg].object, joints_[kLeftLeg].rest, -leg);
  turn(joints_[kRightLeg].object, joints_[kRightLeg].rest, leg);
  turn(joints_[kLeftArm].object, joints_[kLeftArm].rest, arm);
  turn(joints_[kRightArm].object, joints_[kRightArm].rest, -arm);
  // A knee bends while its leg swings forward: the left one while sin rises.
  const float knee = kneeBend * stride_share;
  turn(joints_[kLeftShin].object, joints_[kLeftShin].rest, knee * std::max(0.0f, c));
  turn(joints_[kRightShin].object, joints_[kRightShin].rest, knee * std::max(0.0f, -c));
  const float elbow = -elbowBend * stride_share;
  turn(joints_[kLeftForearm].object, joints_[kLeftForearm].rest, elbow);
  turn(joints_[kRightForearm].object, joints_[kRightForearm].rest, elbow);
  // Lowest with the feet furthest apart, twice a cycle.
  if (Object* object = hips_at_rest_.get()) {
    object->set_local_position(hips_rest_ -
                               Vec3{0.0f, bobHeight * stride_share * std::abs(s), 0.0f});
  }
  posed_ = true;
}

void register_walk_cycle(Registry& registry) {
  registry.component<WalkCycle>("WalkCycle")
      .field("leftArm", &WalkCycle::leftArm)
      .field("rightArm", &WalkCycle::rightArm)
      .field("leftForearm", &WalkCycle::leftForearm)
      .field("rightForearm", &WalkCycle::rightForearm)
      .field("leftLeg", &WalkCycle::leftLeg)
      .field("rightLeg", &WalkCycle::rightLeg)
      .field("leftShin", &WalkCycle::leftShin)
      .field("rightShin", &WalkCycle::rightShin)
      .field("hips", &WalkCycle::hips)
      .field("strideLength", &WalkCycle::strideLength)
      .field("swingAngle", &WalkCycle::swingAngle)
      .field("armSwingAngle", &WalkCycle::armSwingAngle)
      .field("kneeBend", &WalkCycle::kneeBend)
      .field("elbowBend", &WalkCycle::elbowBend)
      .field("bobHeight", &WalkCycle::bobHeight)
      .field("fullStrideSpeed", &WalkCycle::fullStrideSpeed)
      .field("teleportSpeed", &WalkCycle::teleportSpeed)
      .property("speed", [](const WalkCycle& w) { return w.speed(); })
      .property("phase", [](const WalkCycle& w) { return w.phase(); });
}

}  // namespace engine
