/*
 * Turns the component's object by counted steps: each frame it hands two bucket flags and
 * references to its own counter and gates to `step_counter_limited`, which updates them in place.
 */
#include "controls/hold/bucket_long_press.h"

#include "controls/hold/counter_limited_rotation.h"
#include "controls/hold/hold_step.h"
#include "controls/switches/bucket_controller.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace {
// In fifths of a degree: 880 is 176 degrees of travel, 3 is 0.6 degrees.
constexpr CounterLimits kLimits{.upper = 880.0f, .lower = 3.0f};
}  // namespace

void Bucket_LongPress::on_started() {
  hi = true;
  hi1 = true;
}

void Bucket_LongPress::on_frame() {
  const CounterSteps steps =
      step_counter_limited(object(), {C, hi, hi1}, kLimits, Bucket_Controller::isControlBucket_1,
                           Bucket_Controller::isControlBucket_2, hold_step::rotation(directionZ));
  if (steps.lowered) {
    engine::log().debug("OUT");
  }
}

void register_bucket_long_press(engine::Registry& r) {
  r.component<Bucket_LongPress>("Bucket_LongPress")
      .field("C", &Bucket_LongPress::C)
      .state("directionZ", &Bucket_LongPress::directionZ);
}
