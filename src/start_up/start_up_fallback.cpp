/*
 * Arms one delayed call at scene start and, when it fires, loads the next scene unless a load is
 * already pending.
 */
#include "start_up/start_up_fallback.h"

#include <string>

#include "ads/start_up_hand_off.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

void StartUpFallback::on_started() {
  // Looked up by name, so it must match the registered "MoveOn" handler.
  call_later("MoveOn", waitSeconds);
}

void StartUpFallback::MoveOn() {
  // A pending background load means another step has already moved on; loading again would start a
  // second move.
  if (world().scenes().pending_background_load() != nullptr) {
    return;
  }
  engine::log().debug("StartUpFallback: nothing moved the start-up path on within " +
                      std::to_string(waitSeconds) + " s; moving on");
  start_up::load_next_scene(world(), "StartUpFallback");
}

void register_start_up_fallback(engine::Registry& r) {
  r.component<StartUpFallback>("StartUpFallback")
      .field("waitSeconds", &StartUpFallback::waitSeconds)
      .handler("MoveOn", &StartUpFallback::MoveOn);
}
