// Scene start and the phases of a house level.

#include "house_levels/gameplay_handler.h"

#include <string>

#include "ads/ads_manager.h"
#include "menu/mm_manager.h"
#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/vehicle/scene_search.h"
#include "state/level_cash.h"
#include "state/level_timer.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {
constexpr int kLastUnlockingLevel = 3;  // completing house level 4 opens nothing more
}  // namespace

// The level index is settled first, since both the house's visibility and the cutscene's path
// depend on it. The level itself is not copied until StarlLevel or Start_Machinery_Level runs.
void GamePlay_Handler::on_started() {
  // Unlike the road scene's controllers, the house handler always takes the
  // field over, even from a live handler.
  instance = this;
  levelindex = testmode ? levelno : MM_Manager::level_index;
  need(demolish_house, "demolish_house").set_active(levelindex == 0 || levelindex == 1);
  // With no template, current_cutscene keeps its former value and the return to the menu is
  // already under way.
  if (engine::Object* cutscene = copy_level_part(Cutscene, "Cutscene", "opening cutscene")) {
    current_cutscene = cutscene;
  }
  level_timer::reset({m_leftTime, m_startingMinutes, m_seconds, m_startTimer});
}

// Stops early when the level has no template, because create_level has by then asked for the menu.
void GamePlay_Handler::StarlLevel() {
  if (!create_level()) {
    return;
  }
  show(Player_Human, "Player_Human");
  show(Player_Canvas, "Player_Canvas");
  hide(current_cutscene, "current_cutscene");
  show_objective();
  // Searched after create_level, so that a vehicle that comes with the level copy can be found.
  Player_Car = engine::find_first_vehicle(world());
}

// Shares the level copy and the objective with StarlLevel, but shows the driving camera and
// controls. The walking player's objects are neither shown nor hidden here.
void GamePlay_Handler::Start_Machinery_Level() {
  if (!create_level()) {
    return;
  }
  Player_Car = engine::find_first_vehicle(world());
  show(Rcc_Camera, "Rcc_Camera");
  show(Rcc_Canvas, "Rcc_Canvas");
  hide(current_cutscene, "current_cutscene");
  show_objective();
}

// The copy is not stored, so current_cutscene stays as it was; a missing template is dealt with
// inside copy_level_part.
void GamePlay_Handler::Play_Final_Scene() {
  hide(current_level, "current_level");
  copy_level_part(FinalCutscene, "Cutscene_Final", "final cutscene");
}

void GamePlay_Handler::Level_Completed() {
  // No guard: every call counts, as the cutscene and the parking task may
  // both be wired to complete.
  show(LevelComplete_Panel, "LevelComplete_Panel");
  // Full volume is set before the sound starts, so a volume lowered earlier does not mute it.
  world().service<engine::AudioSettings>().set_volume(1.0f);
  need(complete_sound, "complete_sound").play();
  auto& prefs = world().service<engine::Preferences>();
  // The menu's choice decides the unlock, even when test mode plays another level.
  const int chosen = MM_Manager::level_index;
  const int open = prefs.get_int(progress_keys::House_Levels);
  // Only finishing the furthest open level unlocks another: chosen 2 with 2 stored writes 3, while
  // replaying 1 leaves the 2. A second call then finds 3 stored against the chosen 2 and unlocks
  // nothing more.
  if (chosen == open && open <= kLastUnlockingLevel) {
    prefs.set_int(progress_keys::House_Levels, chosen + 1);
  }
  prefs.set_int(progress_keys::cash, level_cash::after_level(prefs.get_int(progress_keys::cash)));
  // Stops the timer of the handler held in instance, which is not this one if a newer handler has
  // taken over.
  need(instance, "GamePlay_Handler.instance").m_startTimer = false;
  // The ads manager is optional; without one the level completes with no banner.
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdMobRectangleBannerBottomLeft();
  }
}

// current_level changes only on success. A false result tells the caller to stop, as the scene is
// about to be left.
bool GamePlay_Handler::create_level() {
  engine::Object* level = copy_level_part(Levels, "Level", "level");
  if (level == nullptr) {
    return false;
  }
  current_level = level;
  return true;
}

void GamePlay_Handler::show_objective() {
  show(Statement_Panel, "Statement_Panel");
  // The negative test comes first, so the cast only sees values from 0 up. With five statements, 0
  // to 4 pass and 5 throws, naming the index and the size, where a plain vector access would be
  // undefined.
  if (levelindex < 0 || static_cast<std::size_t>(levelindex) >= Statements.size()) {
    throw engine::MissingReference("Statements has no entry " + std::to_string(levelindex) +
                                   " (it holds " + std::to_string(Statements.size()) + ")");
  }
  need(Objectivetxt, "Objectivetxt").set_text(Statements[static_cast<std::size_t>(levelindex)]);
}

// Serves the opening cutscene, the level and the final cutscene alike. `word` becomes part of the
// path, while `what` appears only in the error line.
engine::Object* GamePlay_Handler::copy_level_part(const std::string& prefix, std::string_view word,
                                                  std::string_view what) {
  // Templates count from 1 and levelindex from 0: prefix "P/", word "Level" and index 2 give
  // "P/Level3".
  const std::string path = prefix + std::string(word) + std::to_string(levelindex + 1);
  // Placed at the origin with no rotation; the quaternion's first number is w.
  engine::Object* copy =
      world().scenes().instantiate_template(path, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
  if (copy == nullptr) {
    // Without its template the level cannot go on; the menu is the one
    // place the player can carry on from.
    engine::log().error(describe() + ": house level " + std::to_string(levelindex) + " has no " +
                        std::string(what) + " template \"" + path + "\"; back to \"MainMenu\"");
    // Time runs at normal speed again before the menu loads, so that it does not start with a
    // scale left over from the level.
    world().time().set_time_scale(1.0f);
    world().scenes().load("MainMenu");
    return nullptr;
  }
  // Switched on explicitly, so the copy shows even if its template was stored inactive.
  copy->set_active(true);
  return copy;
}

// Needs the friend declaration in the class, because it takes pointers to private members. Those
// four, the three timer values and Stop, go in as state, while the public ones go in as field or
// static_field.
void register_gameplay_handler(engine::Registry& r) {
  using G = GamePlay_Handler;
  r.component<G>("GamePlay_Handler")
      .field("testmode", &G::testmode)
      .field("levelno", &G::levelno)
      .field("Rcc_Canvas", &G::Rcc_Canvas)
      .field("Rcc_Camera", &G::Rcc_Camera)
      .field("Player_Car", &G::Player_Car)
      .field("Player_Human", &G::Player_Human)
      .field("Player_Canvas", &G::Player_Canvas)
      .field("demolish_house", &G::demolish_house)
      .field("Cutscene", &G::Cutscene)
      .field("Levels", &G::Levels)
      .field("current_cutscene", &G::current_cutscene)
      .field("current_level", &G::current_level)
      .field("FinalCutscene", &G::FinalCutscene)
      .field("LevelComplete_Panel", &G::LevelComplete_Panel)
      .field("Pause_Panel", &G::Pause_Panel)
      .field("Fail_Panel", &G::Fail_Panel)
      .field("Statement_Panel", &G::Statement_Panel)
      .field("Statements", &G::Statements)
      .field("Objectivetxt", &G::Objectivetxt)
      .field("Bonustxt", &G::Bonustxt)
      .field("bonus", &G::bonus)
      .field("m_timerLabel", &G::m_timerLabel)
      .field("s_minutes", &G::s_minutes)
      .field("s_second", &G::s_second)
      .state("m_startingMinutes", &G::m_startingMinutes)
      .state("m_seconds", &G::m_seconds)
      .state("m_leftTime", &G::m_leftTime)
      .field("m_startTimer", &G::m_startTimer)
      .state("Stop", &G::Stop)
      .field("checkpoint_sound", &G::checkpoint_sound)
      .field("complete_sound", &G::complete_sound)
      .field("horn", &G::horn)
      .handler("StarlLevel", &G::StarlLevel)
      .handler("Start_Machinery_Level", &G::Start_Machinery_Level)
      .handler("Play_Final_Scene", &G::Play_Final_Scene)
      .handler("Level_Completed", &G::Level_Completed)
      .handler("Next_click", &G::Next_click)
      .handler("Resume", &G::Resume)
      .handler("Restart", &G::Restart)
      .handler("Home", &G::Home)
      .handler("ChangeCont", &G::ChangeCont)
      .handler("RewardGiven6", &G::RewardGiven6)
      .handler("Horn", &G::Horn)
      .handler("RewardGiven7", &G::RewardGiven7)
      .static_field("instance", &G::instance)
      .static_field("levelindex", &G::levelindex);
}
