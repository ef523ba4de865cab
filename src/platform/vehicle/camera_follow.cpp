/*
 * Each late frame this moves the object to a point behind and above the driving target, then turns
 * it towards the target. Enabling it clears one flag, which makes the next placement a jump
 * instead of a glide.
 */
#include "platform/vehicle/camera_follow.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/vehicle/camera_target.h"
#include "platform/vehicle/vehicle_units.h"

namespace engine {

namespace {}  // namespace

void CameraFollow::on_enabled() {
  placed_ = false;
}

void CameraFollow::on_late_frame() {
  const Object* target = driving_camera_target(*this);
  if (target == nullptr) {
    return;
  }
  Vec3 behind = target->forward();
  behind.y = 0.0f;
  const float length = std::sqrt(behind.x * behind.x + behind.z * behind.z);
  // A target that points straight up or down has almost no flat heading to divide by, so kForward
  // stands in.
  behind = length > 1e-4f ? behind / length : kForward;
  const Vec3 wanted = target->position() - behind * distance_ + Vec3(0.0f, height_, 0.0f);
  Object& self = object();
  const float dt = world().time().delta_time();
  if (!placed_ || smoothing_ <= 0.0f) {
    self.set_position(wanted);
    placed_ = true;
  } else {
    // The exponential keeps the catch-up independent of frame rate: with smoothing 4, one 0.1 s
    // frame closes about 33% of the gap, and so do two of 0.05 s.
    const float blend = 1.0f - std::exp(-smoothing_ * dt);
    self.set_position(self.position() + (wanted - self.position()) * blend);
  }
  self.look_at(target->position() + Vec3(0.0f, kCameraAimAboveVehicle, 0.0f));
}

void register_camera_follow(Registry& registry) {
  registry.component<CameraFollow>("CameraFollow")
      .field("distance", &CameraFollow::distance_)
      .field("height", &CameraFollow::height_)
      .field("smoothing", &CameraFollow::smoothing_);
}

}  // namespace engine
