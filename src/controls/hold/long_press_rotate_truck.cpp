/*
 * Pitches `A25` in 0.4-degree steps under two flags and logs each step, testing the angle before
 * it moves.
 */
#include "controls/hold/long_press_rotate_truck.h"

#include "controls/hold/hold_step.h"
#include "controls/switches/rotate_controller_truck.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void LongPressRotate_Truck::on_frame() {
  const float step = hold_step::rotation(directionZ);
  // Angles read as 0 to 360, so 314 to 357 is -46 to -3 degrees. The last raise from 357 ends at
  // 357.4; past 360 the angle would read near 0 and pass this test again.
  if (RotateController_Truck::isControlRotate_1_Truck && A25->local_euler_angles().x <= 357.0f) {
    engine::log().debug("1");
    A25->rotate(engine::kRight, step);
  }
  if (RotateController_Truck::isControlRotate_2_Truck && A25->local_euler_angles().x >= 314.0f) {
    engine::log().debug("2");
    A25->rotate(engine::kRight, -step);
  }
}

void register_long_press_rotate_truck(engine::Registry& r) {
  r.component<LongPressRotate_Truck>("LongPressRotate_Truck")
      .field("A25", &LongPressRotate_Truck::A25)
      .state("directionZ", &LongPressRotate_Truck::directionZ);
}
