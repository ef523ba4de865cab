/*
 * Passes the registry to the registration function of each start-up component in turn.
 */
#include "state/register_state_types.h"

#include "state/device_checker.h"
#include "state/loading_ad_panel.h"
#include "state/splash.h"
#include "state/start_up_fallback.h"

void register_state_types(engine::Registry& r) {
  register_splash(r);
  register_device_checker(r);
  register_loading_ad_panel(r);
  register_start_up_fallback(r);
}
