/*
 * Gives the registry the jib's two hold flags and the handlers that raise and drop them.
 */
#include "controls/switches/r_controller.h"

#include "platform/core/registry/registry.h"

void register_r_controller(engine::Registry& r) {
  // Each flag has its own True and False handler, so releasing one button leaves the other flag
  // alone.
  r.component<R_Controller>("R_Controller")
      .static_field("isControlRotate_R_1", &R_Controller::isControlRotate_R_1)
      .static_field("isControlRotate_R_2", &R_Controller::isControlRotate_R_2)
      .handler("R_RotateBoolTrue_1", &R_Controller::R_RotateBoolTrue_1)
      .handler("R_RotateBoolFalse_1", &R_Controller::R_RotateBoolFalse_1)
      .handler("R_RotateBoolTrue_2", &R_Controller::R_RotateBoolTrue_2)
      .handler("R_RotateBoolFalse_2", &R_Controller::R_RotateBoolFalse_2);
}
