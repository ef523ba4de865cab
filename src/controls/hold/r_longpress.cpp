/*
 * Pitches its object in 0.4-degree steps under two flags. On the raise, the pitch read before the
 * step serves both the limit test and `update_hints`, so hints and motion use one reading.
 */
#include "controls/hold/r_longpress.h"

#include "controls/hold/hold_step.h"
#include "controls/hold/level_one_hints.h"
#include "controls/switches/r_controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void R_Longpress::on_frame() {
  engine::Object& part = object();
  const float step = hold_step::rotation(directionZ);
  if (R_Controller::isControlRotate_R_1) {
    const float pitch = part.euler_angles().x;
    if (pitch <= 350.0f) {
      update_hints(pitch);
      part.rotate(engine::kRight, step);
    }
  }
  if (R_Controller::isControlRotate_R_2 && part.euler_angles().x >= 285.0f) {
    part.rotate(engine::kRight, -step);
  }
}

void R_Longpress::update_hints(float pitch) {
  if (!level_one_hints_on()) {
    return;
  }
  // A raise that starts at 345 or more with `isok2` still set runs both blocks in one frame,
  // leaving `F3` and `F1` active and `F2` hidden.
  if (pitch > 314.0f && isok2) {
    F2->set_active(false);
    F3->set_active(true);
    isok2 = false;
  }
  // Near the top of the travel the last hint shows on every such frame.
  if (pitch >= 345.0f) {
    F1->set_active(true);
    F2->set_active(false);
    isok2 = false;
  }
}

void register_r_longpress(engine::Registry& r) {
  r.component<R_Longpress>("R_Longpress")
      .field("F2", &R_Longpress::F2)
      .field("F3", &R_Longpress::F3)
      .field("F1", &R_Longpress::F1)
      .state("directionZ", &R_Longpress::directionZ);
}
