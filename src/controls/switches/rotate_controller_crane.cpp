/*
 * Enters the crane's tilt flags and their four handlers in the registry under names ending in
 * _Crane.
 */
#include "controls/switches/rotate_controller_crane.h"

#include "platform/core/registry/registry.h"

void register_rotate_controller_crane(engine::Registry& r) {
  // These flags are separate storage from those of RotateController and RotateController_Truck, so
  // holding a crane button does not raise theirs.
  r.component<RotateController_Crane>("RotateController_Crane")
      .static_field("isControlRotate_1_Crane", &RotateController_Crane::isControlRotate_1_Crane)
      .static_field("isControlRotate_2_Crane", &RotateController_Crane::isControlRotate_2_Crane)
      .handler("RotateBoolTrue_1_Crane", &RotateController_Crane::RotateBoolTrue_1_Crane)
      .handler("RotateBoolFalse_1_Crane", &RotateController_Crane::RotateBoolFalse_1_Crane)
      .handler("RotateBoolTrue_2_Crane", &RotateController_Crane::RotateBoolTrue_2_Crane)
      .handler("RotateBoolFalse_2_Crane", &RotateController_Crane::RotateBoolFalse_2_Crane);
}
