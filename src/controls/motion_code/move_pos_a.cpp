/*
 * Slides `target` toward one of two end positions while code 13 or 14 stands, and leaves it where
 * it is on other codes.
 */
#include "controls/motion_code/move_pos_a.h"

#include "controls/motion_code/pointers_controller.h"
#include "controls/motion_math.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

void MovePosA::on_frame() {
  const int code = PointersController::counter;
  if (code != 13 && code != 14) {
    return;
  }
  const engine::Vec3 end = code == 13 ? forwardPos : rearPos;
  // Scaling by the frame time keeps the speed independent of the frame rate: speed 2 over 0.02 s
  // moves 0.04.
  target->set_local_position(
      move_towards(target->local_position(), end, speed * world().time().delta_time()));
}

void register_move_pos_a(engine::Registry& r) {
  r.component<MovePosA>("MovePosA")
      .field("target", &MovePosA::target)
      .field("speed", &MovePosA::speed)
      .field("forwardPos", &MovePosA::forwardPos)
      .field("rearPos", &MovePosA::rearPos);
}
