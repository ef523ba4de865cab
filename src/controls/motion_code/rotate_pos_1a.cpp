/*
 * Maps the shared motion code to an axis and a direction, and turns `target` if that axis is the
 * chosen one. The angles are read from the part once at start; later frames add to the stored copy
 * and write it back, so the running sum does not wrap at 0 or 360.
 */
#include "controls/motion_code/rotate_pos_1a.h"

#include <utility>

#include "controls/motion_code/axis_angle.h"
#include "controls/motion_code/pointers_controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace {

struct AxisMotion {
  RotatePos1A::RotAxis axis;
  float sense;
};

// Codes 5-10, in pairs of open (+) and close (-).
constexpr AxisMotion kMotions[] = {
    {RotatePos1A::RotAxis::ZAxis, 1.0f}, {RotatePos1A::RotAxis::ZAxis, -1.0f},
    {RotatePos1A::RotAxis::XAxis, 1.0f}, {RotatePos1A::RotAxis::XAxis, -1.0f},
    {RotatePos1A::RotAxis::YAxis, 1.0f}, {RotatePos1A::RotAxis::YAxis, -1.0f},
};
constexpr int kFirstCode = 5;
constexpr int kLastCode = 10;

}  // namespace

void RotatePos1A::on_started() {
  myRotation = target->local_euler_angles();
}

void RotatePos1A::on_frame() {
  // `std::clamp` in `clamped_add` needs its bounds in order, so a reversed pair is swapped before
  // use.
  if (minValue > maxValue) {
    std::swap(minValue, maxValue);
  }
  const int code = PointersController::counter;
  if (code < kFirstCode || code > kLastCode) {
    return;
  }
  // Code 8 gives index 3: x axis, negative sense.
  const AxisMotion& motion = kMotions[code - kFirstCode];
  if (motion.axis == myRotAxis) {
    if (float* angle = euler_component(myRotation, static_cast<int>(myRotAxis))) {
      *angle = clamped_add(*angle, motion.sense * speed * world().time().delta_time(), minValue,
                           maxValue);
    }
  }
  // Runs for codes 5 to 10 even when the axis differs, so the stored pose then replaces one set
  // elsewhere.
  target->set_local_euler_angles(myRotation);
}

void register_rotate_pos_1a(engine::Registry& r) {
  r.component<RotatePos1A>("RotatePos1A")
      .field("speed", &RotatePos1A::speed)
      .field("minValue", &RotatePos1A::minValue)
      .field("maxValue", &RotatePos1A::maxValue)
      .field("target", &RotatePos1A::target)
      .field("myRotAxis", &RotatePos1A::myRotAxis)
      .state("myRotation", &RotatePos1A::myRotation);
}
