// Level set-up: what the road scene shows when it starts.

#include <array>
#include <cstddef>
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

/// One change a level makes at set-up.
struct GameManager::LevelSwitch {
  enum class Kind {
    none,
    show_field,        // show `field`
    show_environment,  // show `Env_object` entry `entry`
    hide_environment,  // hide it
    show_lvl18,        // show `Lvl_18` entry `entry`
    play_second_mode_music,
  };
  // A default-made switch does nothing. Rows rely on this: list entries left out of `changes`, and
  // an empty extra_control, become `none`.
  Kind kind = Kind::none;
  std::size_t entry = 0;
  // A pointer to member lets the shared static table name a field without having a GameManager;
  // apply() joins it to the instance. It is set only for show_field and stays null for the other
  // kinds.
  engine::Ref<engine::Object> GameManager::*field = nullptr;
  const char* field_name = nullptr;
};

namespace {
// Negative, so it cannot clash with a real Skyboxes index.
constexpr int kSceneSky = -1;  // the city keeps the scene's sky
}  // namespace

/// What one road level sets up besides its group, objective panel, city or
/// off-road and timer.
struct GameManager::LevelSetUp {
  int sky;                                     // `Skyboxes` entry, or kSceneSky
  LevelSwitch extra_control;                   // the first mode's extra control
  engine::Sequence (GameManager::*opening)();  // the opening cinematic, if any
  bool opening_first;                          // started before `changes`
  // Five is the length of the longest rows, levels 16 and 17. A longer row needs a larger array.
  std::array<LevelSwitch, 5> changes;          // in this order
};

// The table is built on the first call and shared from then on, so the returned reference stays
// valid. The index is not checked here: callers must have established that the level is a road
// level.
const GameManager::LevelSetUp& GameManager::level_set_up(std::size_t level) {
  using G = GameManager;
  using Kind = LevelSwitch::Kind;
  constexpr bool kFirst = true;
  constexpr bool kAfter = false;
  const auto field = [](engine::Ref<engine::Object> G::*member, const char* name) {
    return LevelSwitch{Kind::show_field, 0, member, name};
  };
  const auto show_env = [](std::size_t entry) {
    return LevelSwitch{Kind::show_environment, entry};
  };
  const auto hide_env = [](std::size_t entry) {
    return LevelSwitch{Kind::hide_environment, entry};
  };
  const auto show_lvl18 = [](std::size_t entry) { return LevelSwitch{Kind::show_lvl18, entry}; };
  const LevelSwitch second_mode_music{Kind::play_second_mode_music};

  // Indexed by level number. Levels 10, 11 and 13 start their cinematic
  // before their other changes; the later levels make their changes first.
  // clang-format off
  static const LevelSetUp kLevels[road_levels::kLevelCount] = {
      /*  0 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /*  1 */ {kSceneSky, field(&G::Crane_Control_L2, "Crane_Control_L2"), nullptr, kAfter, {}},
      /*  2 */ {kSceneSky, field(&G::Truck_Control_L3, "Truck_Control_L3"), nullptr, kAfter, {}},
      /*  3 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /*  4 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /*  5 */ {kSceneSky, field(&G::Mud_Sliderrrrr, "Mud_Sliderrrrr"), nullptr, kAfter, {}},
      /*  6 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /*  7 */ {kSceneSky, field(&G::Mixer_Sliderrrrr, "Mixer_Sliderrrrr"), nullptr, kAfter, {}},
      /*  8 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /*  9 */ {kSceneSky, {}, nullptr, kAfter, {}},
      /* 10 */ {0, {}, &G::Level_11_Start_Animation__, kFirst,
                {hide_env(0), hide_env(1), hide_env(2)}},
      /* 11 */ {1, {}, &G::Level_12_Start_Animation__, kFirst,
                {show_env(3)}},
      /* 12 */ {0, {}, nullptr, kAfter,
                {show_env(0), hide_env(3), second_mode_music}},
      /* 13 */ {1, {}, &G::Level_14_Start_aniamtion___, kFirst,
                {hide_env(3), show_env(0)}},
      /* 14 */ {1, {}, &G::Level_15_Start_aniamtion___, kAfter,
                {field(&G::Mud_Sliderrrrr_1, "Mud_Sliderrrrr_1"), hide_env(3), hide_env(4), show_env(5)}},
      /* 15 */ {1, {}, &G::Level_16_Start_aniamtion___, kAfter,
                {hide_env(0), hide_env(3), show_env(5), field(&G::Mixer_Sliderrrrr, "Mixer_Sliderrrrr")}},
      /* 16 */ {0, {}, &G::Level_17_Start_aniamtion___, kAfter,
                {hide_env(0), hide_env(3), hide_env(5), show_env(6), field(&G::Mixer_Sliderrrrr, "Mixer_Sliderrrrr")}},
      /* 17 */ {1, {}, &G::Level_18_Start_aniamtion___, kAfter,
                {hide_env(0), hide_env(3), hide_env(5), hide_env(6), show_lvl18(1)}},
      /* 18 */ {0, {}, &G::Level_17_Start_aniamtion___, kAfter,  // level 16's cinematic
                {hide_env(0), hide_env(3), show_env(7), show_env(2)}},
      /* 19 */ {1, {}, &G::Level_20_Start_aniamtion___, kAfter,
                {hide_env(0), hide_env(3), hide_env(5), hide_env(6)}},
  };
  // clang-format on
  return kLevels[level];
}

void GameManager::on_started() {
  // The first live director claims _inst. Another one started meanwhile still sets up its level,
  // but leaves _inst and the published level alone.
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
  // From here levelno is within 0-19, so the cast cannot wrap and the table lookup stays in
  // bounds.
  const auto level = static_cast<std::size_t>(levelno);

  hide(Skip_Btn, "Skip_Btn");
  // m_startTimer is among the values handed to the reset, so the off-road start at the end of this
  // method has to come after it.
  level_timer::reset({m_leftTime, m_startingMinutes, m_seconds, m_startTimer});

  // The timer is not started for these levels: it waits until the player closes the objective
  // panel.
  if (levelno <= road_levels::kLastCityLevel) {
    show(scene_objects::entry(Objective_Panel, level, "Objective_Panel"));
    show(Main_City, "Main_City");
    music(0).play();
  }

  const LevelSetUp& row = level_set_up(level);
  // Without this test, kSceneSky would reach Skybox_Change as -1 and throw.
  if (row.sky != kSceneSky) {
    Skybox_Change(row.sky);
  }
  apply(row.extra_control);

  // Every group is hidden before one is shown, so the result does not depend on which groups the
  // scene was saved with visible. Showing first would hide the chosen group again.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    hide(scene_objects::entry(levels, i, "levels"));
  }
  show(scene_objects::entry(levels, level, "levels"));

  // Either way the level's group is already visible when its cinematic starts. For these levels
  // the changes come second, so they can override what the opening has switched by then.
  if (row.opening != nullptr && row.opening_first) {
    start_sequence(row.opening);
  }
  // Level 16, for example, hides environments 0, 3 and 5, shows 6, then shows the mixer slider.
  // Level 11 has one real change, and its four `none` entries pass through without effect.
  for (const LevelSwitch& change : row.changes) {
    apply(change);
  }
  // The two conditions exclude each other, so an opening is started once at most; level 12 has
  // none and starts nothing.
  if (row.opening != nullptr && !row.opening_first) {
    start_sequence(row.opening);
  }

  // Off-road levels show no objective panel here, so no panel button can start their timer and it
  // is set running at once.
  if (levelno > road_levels::kLastCityLevel) {
    m_startTimer = true;
    show(Off_Road, "Off_Road");
  }
}

// Acts on the kind alone and reads only the members that kind uses. A new kind needs a case here,
// or its rows will silently do nothing.
void GameManager::apply(const LevelSwitch& change) {
  switch (change.kind) {
    case LevelSwitch::Kind::none:
      break;
    case LevelSwitch::Kind::show_field:
      // Binds the table's member pointer to this director; the name is passed along to identify
      // the field.
      show(this->*change.field, change.field_name);
      break;
    case LevelSwitch::Kind::show_environment:
      show(env(change.entry));
      break;
    case LevelSwitch::Kind::hide_environment:
      hide(env(change.entry));
      break;
    case LevelSwitch::Kind::show_lvl18:
      show(lvl18(change.entry));
      break;
    case LevelSwitch::Kind::play_second_mode_music:
      music(1).play();
      break;
  }
}
