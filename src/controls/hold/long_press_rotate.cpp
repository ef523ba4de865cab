/*
 * Turns `A25` by 0.4 degrees a frame under two flags, reading its yaw before each step, so it can
 * end up to one step past a limit. At start and during flag 1 swings it also drives the hint
 * objects.
 */
#include "controls/hold/long_press_rotate.h"

#include "controls/hold/hold_step.h"
#include "controls/hold/level_one_hints.h"
#include "controls/switches/rotate_controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "state/level_in_play.h"

void LongPressRotate::on_started() {
  // The stored level, not the director's: this runs even without a director.
  if (level_in_play::stored_level(world()) == 1) {
    F1->set_active(true);
  }
}

void LongPressRotate::on_frame() {
  const float step = hold_step::rotation(directionZ);
  if (RotateController::isControlRotate_1) {
    const float yaw = A25->local_euler_angles().y;
    if (yaw <= 180.0f) {
      // `isok` makes the hand-over happen once; it stays set while `level_one_hints_on` is false,
      // so the swap can still come later.
      if (isok && yaw > 65.0f && level_one_hints_on()) {
        F1->set_active(false);
        F2->set_active(true);
        isok = false;
      }
      A25->rotate(engine::kUp, step);
    }
  }
  if (RotateController::isControlRotate_2 && A25->local_euler_angles().y >= 3.0f) {
    A25->rotate(engine::kUp, -step);
  }
}

void register_long_press_rotate(engine::Registry& r) {
  r.component<LongPressRotate>("LongPressRotate")
      .field("A25", &LongPressRotate::A25)
      .field("F1", &LongPressRotate::F1)
      .field("F2", &LongPressRotate::F2)
      .state("directionZ", &LongPressRotate::directionZ);
}
