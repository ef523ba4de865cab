/*
 * Turns one part about a single Euler axis while motion code 11 or 12 stands in the static counter
 * of PointersController. The target's angles are read once at start; each later step changes the
 * stored copy and writes it back.
 */
#include "controls/motion_code/rotate_pos_z.h"

#include <utility>

#include "controls/motion_code/axis_angle.h"
#include "controls/motion_code/pointers_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace {
constexpr int kOpenCode = 11;
constexpr int kCloseCode = 12;
}  // namespace

void RotatePosZ::on_started() {
  myRotation = target->local_euler_angles();
}

void RotatePosZ::on_frame() {
  if (minValue > maxValue) {
    std::swap(minValue, maxValue);
  }
  const int code = PointersController::counter;
  if (code != kOpenCode && code != kCloseCode) {
    return;
  }
  // At speed 50, a frame of 0.02 s steps the angle by 1 degree, up for code 11 and down for code
  // 12.
  const float sense = code == kOpenCode ? 1.0f : -1.0f;
  if (float* angle = euler_component(myRotation, static_cast<int>(myRotAxis))) {
    *angle = clamped_add(*angle, sense * speed * world().time().delta_time(), minValue, maxValue);
  }
  if (myRotAxis == RotAxis::XAxis) {
    const float pitch = myRotation.x;
    // Logged on each frame spent in the range, not once on entry: with code 11 a pitch of 300 logs
    // "load", 355 logs nothing.
    if (code == kOpenCode && pitch >= 290.0f && pitch <= 350.0f) {
      engine::log().debug("load");
    } else if (code == kCloseCode && pitch >= 0.0f && pitch < 290.0f) {
      engine::log().debug("Unload");
    }
  }
  target->set_local_euler_angles(myRotation);
}

void register_rotate_pos_z(engine::Registry& r) {
  r.component<RotatePosZ>("RotatePosZ")
      .field("speed", &RotatePosZ::speed)
      .field("minValue", &RotatePosZ::minValue)
      .field("maxValue", &RotatePosZ::maxValue)
      .field("target", &RotatePosZ::target)
      .field("myRotAxis", &RotatePosZ::myRotAxis);
}
