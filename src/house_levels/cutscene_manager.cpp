/*
 * Passes a cutscene's signals on to the house level handler and keeps no state of its own.
 */
#include "house_levels/cutscene_manager.h"

#include "house_levels/gameplay_handler.h"
#include "platform/core/registry/registry.h"
#include "state/scene_objects.h"

namespace {

// Fetched on each call and not cached, because a new house handler replaces the static instance
// when it starts.
GamePlay_Handler& handler() {
  return scene_objects::need(GamePlay_Handler::instance, "GamePlay_Handler.instance");
}

}  // namespace

void Cutscene_Manager::StartLevel() {
  handler().StarlLevel();
}

void Cutscene_Manager::StartMachineryLevel() {
  handler().Start_Machinery_Level();
}

void Cutscene_Manager::LevelComplete() {
  handler().Level_Completed();
}

void register_cutscene_manager(engine::Registry& r) {
  using C = Cutscene_Manager;
  r.component<C>("Cutscene_Manager")
      .handler("StartLevel", &C::StartLevel)
      .handler("StartMachineryLevel", &C::StartMachineryLevel)
      .handler("LevelComplete", &C::LevelComplete);
}
