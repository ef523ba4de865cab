// Level set-up: what the road scene shows when it starts.

#include <string>

#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "road_levels/game_manager.h"
#include "road_levels/road_level_numbers.h"
#include "state/level_in_play.h"
#include "state/level_timer.h"
#include "state/scene_objects.h"

using scene_objects::hide;
using scene_objects::show;

void GameManager::on_started() {
  if (!_inst) {
    _inst = this;
  }
  Stop = true;
  onetime = true;
  levelno = level_in_play::stored_level(world());
  if (_inst.get() == this) {
    level_in_play::set(engine::Ref<engine::Component>(this), levelno);
  }
  if (!road_levels::is_road_level(levelno)) {
    // The scene has no group for this level: go back to the menu rather than
    // index past the lists.
    engine::log().error(describe() + ": stored \"level\" is " + std::to_string(levelno) +
                        ", outside 0-19; returning to MainMenu");
    world().scenes().load("MainMenu");
    return;
  }
  const auto level = static_cast<std::size_t>(levelno);

  hide(Skip_Btn, "Skip_Btn");
  level_timer::reset({m_leftTime, m_startingMinutes, m_seconds, m_startTimer});

  if (levelno <= road_levels::kLastCityLevel) {
    show(scene_objects::entry(Objective_Panel, level, "Objective_Panel"));
    show(Main_City, "Main_City");
    music(0).play();
  }

  switch (levelno) {
    case 10:
    case 12:
    case 16:
    case 18:
      Skybox_Change(0);
      break;
    case 11:
    case 13:
    case 14:
    case 15:
    case 17:
    case 19:
      Skybox_Change(1);
      break;
    default:
      break;  // the city keeps the scene's sky
  }

  switch (levelno) {
    case 1:
      show(Crane_Control_L2, "Crane_Control_L2");
      break;
    case 2:
      show(Truck_Control_L3, "Truck_Control_L3");
      break;
    case 5:
      show(Mud_Sliderrrrr, "Mud_Sliderrrrr");
      break;
    case 7:
      show(Mixer_Sliderrrrr, "Mixer_Sliderrrrr");
      break;
    default:
      break;
  }

  for (std::size_t i = 0; i < levels.size(); ++i) {
    hide(scene_objects::entry(levels, i, "levels"));
  }
  show(scene_objects::entry(levels, level, "levels"));

  set_up_second_mode();

  if (levelno > road_levels::kLastCityLevel) {
    m_startTimer = true;
    show(Off_Road, "Off_Road");
  }
}

void GameManager::set_up_second_mode() {
  // Levels 10, 11 and 13 start their cinematic before the other changes; the
  // later levels make their changes first.
  switch (levelno) {
    case 10:
      start_sequence(&GameManager::Level_11_Start_Animation__);
      hide(env(0));
      hide(env(1));
      hide(env(2));
      break;
    case 11:
      start_sequence(&GameManager::Level_12_Start_Animation__);
      show(env(3));
      break;
    case 12:
      show(env(0));
      hide(env(3));
      music(1).play();
      break;
    case 13:
      start_sequence(&GameManager::Level_14_Start_aniamtion___);
      hide(env(3));
      show(env(0));
      break;
    case 14:
      show(Mud_Sliderrrrr_1, "Mud_Sliderrrrr_1");
      hide(env(3));
      hide(env(4));
      show(env(5));
      start_sequence(&GameManager::Level_15_Start_aniamtion___);
      break;
    case 15:
      hide(env(0));
      hide(env(3));
      show(env(5));
      show(Mixer_Sliderrrrr, "Mixer_Sliderrrrr");
      start_sequence(&GameManager::Level_16_Start_aniamtion___);
      break;
    case 16:
      hide(env(0));
      hide(env(3));
      hide(env(5));
      show(env(6));
      show(Mixer_Sliderrrrr, "Mixer_Sliderrrrr");
      start_sequence(&GameManager::Level_17_Start_aniamtion___);
      break;
    case 17:
      hide(env(0));
      hide(env(3));
      hide(env(5));
      hide(env(6));
      show(lvl18(1));
      start_sequence(&GameManager::Level_18_Start_aniamtion___);
      break;
    case 18:
      hide(env(0));
      hide(env(3));
      show(env(7));
      show(env(2));
      // Level 16's cinematic.
      start_sequence(&GameManager::Level_17_Start_aniamtion___);
      break;
    case 19:
      hide(env(0));
      hide(env(3));
      hide(env(5));
      hide(env(6));
      start_sequence(&GameManager::Level_20_Start_aniamtion___);
      break;
    default:
      break;
  }
}
