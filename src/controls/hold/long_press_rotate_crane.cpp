/*
 * Pitches `A25` by 0.4 degrees a frame under two flags, with the angle tested before each step.
 */
#include "controls/hold/long_press_rotate_crane.h"

#include "controls/hold/hold_step.h"
#include "controls/switches/rotate_controller_crane.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void LongPressRotate_Crane::on_frame() {
  const float step = hold_step::rotation(directionZ);
  if (RotateController_Crane::isControlRotate_1_Crane && A25->local_euler_angles().x <= 43.0f) {
    A25->rotate(engine::kRight, step);
  }
  // The stop at 3 leaves room for the last step: 3.0 goes to 2.6, not below 0, where the angle
  // would wrap to near 360 and pass this test again.
  if (RotateController_Crane::isControlRotate_2_Crane && A25->local_euler_angles().x >= 3.0f) {
    A25->rotate(engine::kRight, -step);
  }
}

void register_long_press_rotate_crane(engine::Registry& r) {
  r.component<LongPressRotate_Crane>("LongPressRotate_Crane")
      .field("A25", &LongPressRotate_Crane::A25)
      .state("directionZ", &LongPressRotate_Crane::directionZ);
}
