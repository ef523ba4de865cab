/*
 * Forwards level results, tag tests and stage flags to the scene's registered managers and the
 * engine. Both managers are looked up afresh on each call, so no pointer is kept here between
 * calls.
 */
#include "tasks/shared/task_links.h"

#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/prefs/preferences.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"

namespace tasks {

namespace {

GP_Manager& result_screen() {
  GP_Manager* found = GP_Manager::_instance.get();
  if (found == nullptr) {
    throw engine::MissingReference("no result screen is registered (GP_Manager._instance)");
  }
  return *found;
}

}  // namespace

GameManager& director() {
  GameManager* found = GameManager::_inst.get();
  if (found == nullptr) {
    throw engine::MissingReference("no level director is registered (GameManager._inst)");
  }
  return *found;
}

void complete_level() {
  result_screen().CompleteFun();
}

void fail_level(level_loss::Reason reason) {
  // The screen is resolved before anything is noted, so a missing one throws and leaves no reason
  // behind. The note then comes ahead of FailFun, which opens the result.
  GP_Manager& screen = result_screen();
  level_loss::note(GP_Manager::_instance, reason);
  screen.FailFun();
}

bool has_tag(const engine::Collider& other, std::string_view tag) {
  return other.object().compare_tag(tag);
}

void mark_stage(engine::World& world, std::string_view key) {
  world.service<engine::Preferences>().set_int(key, 1);
}

}  // namespace tasks
