/*
 * Registers the hook's two hold flags and the handlers that switch them on and off.
 */
#include "controls/switches/updown_controller.h"

#include "platform/core/registry/registry.h"

void register_updown_controller(engine::Registry& r) {
  // A handler stores a fixed value and does not toggle, so a repeated press or release call
  // changes nothing.
  r.component<UpdownController>("UpdownController")
      .static_field("isControlUpdown_1", &UpdownController::isControlUpdown_1)
      .static_field("isControlUpdown_2", &UpdownController::isControlUpdown_2)
      .handler("BoolTrueUpdown_1", &UpdownController::BoolTrueUpdown_1)
      .handler("BoolFalseUpdown_1", &UpdownController::BoolFalseUpdown_1)
      .handler("BoolTrueUpdown_2", &UpdownController::BoolTrueUpdown_2)
      .handler("BoolFalseUpdown_2", &UpdownController::BoolFalseUpdown_2);
}
