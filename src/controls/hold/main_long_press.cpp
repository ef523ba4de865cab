/*
 * Passes two flags and the component's own counter and gates to `step_counter_limited` each frame,
 * and ignores the returned step report.
 */
#include "controls/hold/main_long_press.h"

#include "controls/hold/counter_limited_rotation.h"
#include "controls/hold/hold_step.h"
#include "controls/switches/main_controller.h"
#include "platform/core/registry/registry.h"

namespace {
// In fifths of a degree: 30 is 6 degrees, 5 is 1 degree.
constexpr CounterLimits kLimits{.upper = 30.0f, .lower = 5.0f};
}  // namespace

void Main_LongPress::on_started() {
  hi = true;
  hi1 = true;
}

void Main_LongPress::on_frame() {
  step_counter_limited(object(), {C, hi, hi1}, kLimits, Main_Controller::isControlMain_1,
                       Main_Controller::isControlMain_2, hold_step::rotation(directionZ));
}

void register_main_long_press(engine::Registry& r) {
  r.component<Main_LongPress>("Main_LongPress")
      .field("C", &Main_LongPress::C)
      .state("directionZ", &Main_LongPress::directionZ);
}
