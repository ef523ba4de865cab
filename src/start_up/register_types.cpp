/*
 * Passes one registry to each start-up component's registration function; a new component needs
 * its call here.
 */
#include "start_up/register_types.h"

#include "start_up/device_checker.h"
#include "start_up/loading_ad_panel.h"
#include "start_up/splash.h"
#include "start_up/start_up_fallback.h"

void register_start_up_types(engine::Registry& r) {
  register_splash(r);
  register_device_checker(r);
  register_loading_ad_panel(r);
  register_start_up_fallback(r);
}
