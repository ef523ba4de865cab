#include "controls/switches/rotate_controller.h"

#include "platform/core/registry.h"

void RotateController::RotateBoolTrue_1() { isControlRotate_1 = true; }
void RotateController::RotateBoolFalse_1() { isControlRotate_1 = false; }
void RotateController::RotateBoolTrue_2() { isControlRotate_2 = true; }
void RotateController::RotateBoolFalse_2() { isControlRotate_2 = false; }

void register_rotate_controller(engine::Registry& r) {
  r.component<RotateController>("RotateController")
      .static_field("isControlRotate_1", &RotateController::isControlRotate_1)
      .static_field("isControlRotate_2", &RotateController::isControlRotate_2)
      .handler("RotateBoolTrue_1", &RotateController::RotateBoolTrue_1)
      .handler("RotateBoolFalse_1", &RotateController::RotateBoolFalse_1)
      .handler("RotateBoolTrue_2", &RotateController::RotateBoolTrue_2)
      .handler("RotateBoolFalse_2", &RotateController::RotateBoolFalse_2);
}
