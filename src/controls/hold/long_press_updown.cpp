/*
 * Moves its object along z in 0.02 steps under two flags, testing the position before each step,
 * and swaps two hints during the lowering half.
 */
#include "controls/hold/long_press_updown.h"

#include "controls/hold/hold_step.h"
#include "controls/hold/level_one_hints.h"
#include "controls/switches/updown_controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace {
// Compared in double against the float position, as the machine was tuned.
constexpr double kFlag1Limit = -1.6;
// -5 is exact in float, so comparing in double would change nothing here. A part at -5 still takes
// a step and ends at -5.02.
constexpr float kFlag2Limit = -5.0f;
}  // namespace

void LongPressUpdown::on_frame() {
  engine::Object& part = object();
  const float step = hold_step::translation(directionZ);
  if (UpdownController::isControlUpdown_1 &&
      static_cast<double>(part.local_position().z) <= kFlag1Limit) {
    part.translate({0.0f, 0.0f, step});
  }
  if (UpdownController::isControlUpdown_2) {
    const float z = part.local_position().z;
    if (z >= kFlag2Limit) {
      // No flag remembers the swap, so it is set again on each lowering frame from just below -3
      // down to -5.
      if (z < -3.0f && level_one_hints_on()) {
        F3->set_active(false);
        F2->set_active(true);
      }
      part.translate({0.0f, 0.0f, -step});
    }
  }
}

void register_long_press_updown(engine::Registry& r) {
  r.component<LongPressUpdown>("LongPressUpdown")
      .field("F3", &LongPressUpdown::F3)
      .field("F2", &LongPressUpdown::F2)
      .state("directionZ", &LongPressUpdown::directionZ);
}
