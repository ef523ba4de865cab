/*
 * Enters the flags of the truck's tipping body in the registry, with a handler to set and one to
 * clear each.
 */
#include "controls/switches/rotate_controller_truck.h"

#include "platform/core/registry/registry.h"

void register_rotate_controller_truck(engine::Registry& r) {
  // Both flags can be true at once, as no handler clears the other one; a reader has to settle
  // that case itself.
  r.component<RotateController_Truck>("RotateController_Truck")
      .static_field("isControlRotate_1_Truck", &RotateController_Truck::isControlRotate_1_Truck)
      .static_field("isControlRotate_2_Truck", &RotateController_Truck::isControlRotate_2_Truck)
      .handler("RotateBoolTrue_1_Truck", &RotateController_Truck::RotateBoolTrue_1_Truck)
      .handler("RotateBoolFalse_1_Truck", &RotateController_Truck::RotateBoolFalse_1_Truck)
      .handler("RotateBoolTrue_2_Truck", &RotateController_Truck::RotateBoolTrue_2_Truck)
      .handler("RotateBoolFalse_2_Truck", &RotateController_Truck::RotateBoolFalse_2_Truck);
}
