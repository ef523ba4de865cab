/*
 * Registers the swinging part's hold flags as class-wide values and their four setters as
 * handlers.
 */
#include "controls/switches/rotate_controller.h"

#include "platform/core/registry/registry.h"

void register_rotate_controller(engine::Registry& r) {
  // Nothing here resets the flags; they change only when a handler runs or other code writes them.
  r.component<RotateController>("RotateController")
      .static_field("isControlRotate_1", &RotateController::isControlRotate_1)
      .static_field("isControlRotate_2", &RotateController::isControlRotate_2)
      .handler("RotateBoolTrue_1", &RotateController::RotateBoolTrue_1)
      .handler("RotateBoolFalse_1", &RotateController::RotateBoolFalse_1)
      .handler("RotateBoolTrue_2", &RotateController::RotateBoolTrue_2)
      .handler("RotateBoolFalse_2", &RotateController::RotateBoolFalse_2);
}
