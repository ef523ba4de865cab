/*
 * Registers the sliding part's two flags and their set and clear methods by name.
 */
#include "controls/switches/controller.h"

#include "platform/core/registry/registry.h"

void register_controller(engine::Registry& r) {
  // Both flags are static, so their addresses are plain bool pointers.
  r.component<controller>("controller")
      .static_field("isControl_1", &controller::isControl_1)
      .static_field("isControl_2", &controller::isControl_2)
      .handler("BoolTrue_1", &controller::BoolTrue_1)
      .handler("BoolFalse_1", &controller::BoolFalse_1)
      .handler("BoolTrue_2", &controller::BoolTrue_2)
      .handler("BoolFalse_2", &controller::BoolFalse_2);
}
