#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Object;
class Registry;

/// Swings a figure's arms and legs as its object moves across the ground:
/// legs in opposite phase, each arm against the leg on its side, a knee bend
/// while a leg swings through, a slight elbow bend and a bob of the hips at
/// every step. Faster ground speed swings faster; standing still brings every
/// limb back to the pose it had when the cycle started. Only the limbs and
/// the hips turn or move; the object that carries the cycle is read, never
/// written.
class WalkCycle : public Component {
 public:
  /// Limbs, each turned about its own X axis from its resting rotation.
  Ref<Object> leftArm;       ///< shoulder joint
  Ref<Object> rightArm;      ///< shoulder joint
  Ref<Object> leftForearm;   ///< elbow joint
  Ref<Object> rightForearm;  ///< elbow joint
  Ref<Object> leftLeg;       ///< hip joint
  Ref<Object> rightLeg;      ///< hip joint
  Ref<Object> leftShin;      ///< knee joint
  Ref<Object> rightShin;     ///< knee joint
  /// Lowered a little at each step; carries the whole figure above the feet.
  Ref<Object> hips;

  /// Metres walked in one whole cycle (a step with each foot); with legs
  /// 0.9 m long swinging 28 degrees either way the feet do not slide.
  float strideLength = 1.6f;
  /// Degrees either way the legs swing at full stride.
  float swingAngle = 28.0f;
  /// Degrees either way the arms swing at full stride.
  float armSwingAngle = 24.0f;
  /// Degrees the knee bends while its leg swings forward, at full stride.
  float kneeBend = 35.0f;
  /// Degrees the elbows bend at full stride.
  float elbowBend = 15.0f;
  /// Metres the hips drop at the longest point of each step, at full stride:
  /// with the legs spread their feet would otherwise lift off the ground.
  float bobHeight = 0.06f;
  /// Ground speed, metres per second, at which the stride reaches its full size.
  float fullStrideSpeed = 1.5f;
  /// Ground speed, metres per second, above which a move counts as a jump
  /// (a teleport, a respawn) and not as walking.
  float teleportSpeed = 15.0f;

  /// Smoothed ground speed, metres per second (forward positive).
  float speed() const { return speed_; }
  /// Position in the cycle, radians in [0, 2 pi).
  float phase() const { return phase_; }

  void on_enabled() override;
  void on_disabled() override;
  void on_late_frame() override;

 private:
  friend void register_walk_cycle(Registry& registry);

  struct Joint {
    Ref<Object> object;
    Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void take_rest_pose();
  void put_back_rest_pose();
  void pose(float stride_share);

  float speed_ = 0.0f;
  float phase_ = 0.0f;
  bool has_last_position_ = false;
  bool posed_ = false;
  Vec3 last_position_{0.0f};
  // The limbs as they stood when the cycle started, in the order of kJoint.
  Joint joints_[8];
  Ref<Object> hips_at_rest_;
  Vec3 hips_rest_{0.0f};
};

void register_walk_cycle(Registry& registry);

}  // namespace engine
