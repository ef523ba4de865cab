/*
 * Resurfaces road tiles and counts a slider down; reaching the slider's minimum ends the level,
 * either at once or through a cinematic. The level number read at start chooses between the two
 * endings. The begin handler does the counting and writes the progress flag in both cases, while
 * persist and end serve the close camera.
 */
#include "tasks/surfacing/roller_trigger.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "tasks/shared/close_camera.h"
#include "tasks/shared/closing_shot.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace {
// Negative, as this task counts down where the other rollers count up.
constexpr float kTileStep = -2.0f;
constexpr int kCinematicLevel = 13;
}  // namespace

void RollerTrigger::on_started() {
  levelno = level_in_play::stored_level(world());
}

void RollerTrigger::on_trigger_begin(engine::Collider& other) {
  if (!tasks::is_road_tile(other)) {
    return;
  }
  // Resolved here because the slider is needed twice: to show it now and to read its minimum after
  // the step.
  engine::Slider& slider = scene_objects::need(Roller_Slidr, "Roller_Slidr");
  scene_objects::show(slider.object());
  // The tile keeps its collider: rolling off and back onto it counts again.
  const float value = tasks::resurface(world(), other.object(),
                                       {.sound = Dust_Sound,
                                        .surface = Roller_M,
                                        .slider = Roller_Slidr,
                                        .slider_field = "Roller_Slidr",
                                        .delta = kTileStep,
                                        .dust = tasks::TileDust{Dust_PArticle}});
  // The goal comes from the slider itself, not from a constant: one that starts at 26 with a
  // minimum of 0 takes thirteen contacts (13 x 2).
  if (!tasks::lands_on(value, slider.min_value())) {
    return;
  }
  // The flag is written as soon as the cinematic has been started, without waiting for it to
  // finish.
  if (levelno == kCinematicLevel) {
    start_sequence(&RollerTrigger::Level_14_End_Animation___);
    tasks::mark_stage(world(), progress_keys::Roller_Road_);
  } else {
    // Completion goes first, so a missing result screen throws before the flag is written.
    tasks::complete_level();
    tasks::mark_stage(world(), progress_keys::Roller_Road);
  }
}

void RollerTrigger::on_trigger_persist(engine::Collider& other) {
  tasks::camera_marker_persists(other, {Roller_Cam, "Roller_Cam", Rcc_Cam});
}

void RollerTrigger::on_trigger_end(engine::Collider& other) {
  tasks::camera_marker_ends(other, {Roller_Cam, "Roller_Cam", Rcc_Cam});
}

engine::Sequence RollerTrigger::Level_14_End_Animation___() {
  // The roller stays where it finished while the cinematic plays.
  scene_objects::set_kinematic(tasks::director().Road_Roller, "GameManager.Road_Roller", true);
  // No flag is passed, since on_trigger_begin has already marked the stage.
  co_await tasks::closing_shot(world(), {.voice = 15,
                                         .caption = 8,
                                         .shot = &GameManager::Level_14_End_Animation,
                                         .shot_field = "GameManager.Level_14_End_Animation",
                                         .stop_voice = true});
}

void register_roller_trigger(engine::Registry& r) {
  using R = RollerTrigger;
  r.component<R>("RollerTrigger")
      .field("Roller_Slidr", &R::Roller_Slidr)
      .field("Roller_M", &R::Roller_M)
      .field("Dust_Sound", &R::Dust_Sound)
      .field("Dust_PArticle", &R::Dust_PArticle)
      .field("Roller_Cam", &R::Roller_Cam)
      .field("Rcc_Cam", &R::Rcc_Cam)
      .state("levelno", &R::levelno)
      .sequence("Level_14_End_Animation___", &R::Level_14_End_Animation___);
}
