/*
 * Publishes the boom's pair of hold flags in the registry, together with a set and a clear handler
 * for each.
 */
#include "controls/switches/main_controller.h"

#include "platform/core/registry/registry.h"

void register_main_controller(engine::Registry& r) {
  // The handlers need a component to be called on, the flags do not.
  r.component<Main_Controller>("Main_Controller")
      .static_field("isControlMain_1", &Main_Controller::isControlMain_1)
      .static_field("isControlMain_2", &Main_Controller::isControlMain_2)
      .handler("MainBoolTrue_1", &Main_Controller::MainBoolTrue_1)
      .handler("MainBoolFalse_1", &Main_Controller::MainBoolFalse_1)
      .handler("MainBoolTrue_2", &Main_Controller::MainBoolTrue_2)
      .handler("MainBoolFalse_2", &Main_Controller::MainBoolFalse_2);
}
