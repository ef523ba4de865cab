/*
 * Slides a part in fixed 0.02 steps while a flag is on, testing its local x before each step.
 */
#include "controls/hold/long_press.h"

#include "controls/hold/hold_step.h"
#include "controls/switches/controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace {
// Compared in double against the float position, as the machine was tuned.
constexpr double kFlag1Limit = -0.9745933;
constexpr double kFlag2Limit = 0.64;
}  // namespace

void LongPress::on_frame() {
  engine::Object& part = object();
  const float step = hold_step::translation(directionZ);
  // The test precedes the step, so the part can end up to 0.02 past a limit: from x = -0.97 flag 1
  // still steps to -0.99, then stops.
  if (controller::isControl_1 && static_cast<double>(part.local_position().x) >= kFlag1Limit) {
    part.translate({step, 0.0f, 0.0f});
  }
  if (controller::isControl_2 && static_cast<double>(part.local_position().x) <= kFlag2Limit) {
    part.translate({-step, 0.0f, 0.0f});
  }
}

void register_long_press(engine::Registry& r) {
  r.component<LongPress>("LongPress").state("directionZ", &LongPress::directionZ);
}
