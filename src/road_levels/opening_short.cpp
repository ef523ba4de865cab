// The four short opening cinematics (levels 13 to 16, and 18 which replays
// level 16's): one shot between two cuts.

#include <cstddef>
#include <string_view>

#include "platform/sequence/sequence.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"

using engine::wait;
using scene_objects::hide;
using scene_objects::show;

// Holds what differs between the short openings; the steps and their timing are shared in
// short_opening.
struct GameManager::ShortOpening {
  std::size_t voice_line;
  std::size_t caption_image;
  // A pointer to member, so a row names the field without an instance; short_opening applies it to
  // its own object.
  engine::Ref<engine::Object> GameManager::*shot_object;
  std::string_view shot_field;  // its name, for the error line
  bool pause_background;        // false: stop it
  void (GameManager::*final_actions)();
};

namespace {
// The longer openings play the same entry under the plain number 1.
constexpr std::size_t kBackground = 1;  // levelWise entry of the cinematic background sound
}  // namespace

// Takes the row by value because the sequence outlives the call that starts it: a reference to the
// caller's temporary would dangle after the first wait. The names inside the row are string
// literals, so viewing them stays valid. Runs 18 seconds: a cut, 16 seconds of shot, a cut.
engine::Sequence GameManager::short_opening(ShortOpening row) {
  hide_driving_view();
  cover();
  co_await wait(1.0f);

  uncover();
  show(Skip_Btn, "Skip_Btn");
  voice(kBackground).play();
  voice(row.voice_line).play();
  show(caption(row.caption_image));
  show(this->*row.shot_object, row.shot_field);
  co_await wait(16.0f);

  // The same choice decides only how the background sound ends; the voice line is left to itself.
  if (row.pause_background) {
    voice(kBackground).pause();
  } else {
    voice(kBackground).stop();
  }
  hide(caption(row.caption_image));
  hide(this->*row.shot_object, row.shot_field);
  hide(Skip_Btn, "Skip_Btn");
  cover();
  co_await wait(1.0f);

  // The screen is uncovered before the closing actions run, so these need not do it themselves.
  uncover();
  (this->*row.final_actions)();
}

engine::Sequence GameManager::Level_14_Start_aniamtion___() {
  return short_opening({14, 7, &GameManager::Level_14_Start_aniamtion_, "Level_14_Start_aniamtion_",
                        false, &GameManager::level_14_opening_end});
}

engine::Sequence GameManager::Level_15_Start_aniamtion___() {
  return short_opening({16, 9, &GameManager::Level_15_Start_aniamtion_, "Level_15_Start_aniamtion_",
                        false, &GameManager::level_15_opening_end});
}

engine::Sequence GameManager::Level_16_Start_aniamtion___() {
  return short_opening({18, 11, &GameManager::Level_16_Start_aniamtion_,
                        "Level_16_Start_aniamtion_", true, &GameManager::level_16_opening_end});
}

engine::Sequence GameManager::Level_17_Start_aniamtion___() {
  return short_opening({20, 13, &GameManager::Level_17_Starting_Animation,
                        "Level_17_Starting_Animation", true, &GameManager::level_17_opening_end});
}

void GameManager::level_14_opening_end() {
  show_driving_view();
  music(1).play();
}

// skip_cinematic repeats the truck, voice 31 and kinematic steps when levelno is 14. Keep both in
// step, or skipping starts the level in a different state from watching.
void GameManager::level_15_opening_end() {
  show_driving_view();
  show(Water_truck_lv_15, "Water_truck_lv_15");
  voice(31).play();
  scene_objects::set_kinematic(Water_truck_lvl_15, "Water_truck_lvl_15", true);
  music(1).play();
}

// Mirrored by skip_cinematic when levelno is 15: the same button, kinematic truck and voice 29.
void GameManager::level_16_opening_end() {
  show_driving_view();
  show(Cement_Material_btn, "Cement_Material_btn");
  scene_objects::set_kinematic(Mixer_truck_lv_16, "Mixer_truck_lv_16", true);
  voice(29).play();
  music(1).play();
}

// skip_cinematic shows this roller on every level, so it needs no branch for this one.
void GameManager::level_17_opening_end() {
  show(Road_roller_17, "Road_roller_17");
  show_driving_view();
  music(1).play();
}
