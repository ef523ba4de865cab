/*
 * Pours a new surface onto road tiles and counts them on a slider, with a separate surface, target
 * and ending for one cinematic level. The level number is read once at start and picks the mode on
 * every tile contact. Both modes share the resurfacing and the retiring of the tile, and differ in
 * the sequence they start.
 */
#include "tasks/surfacing/mixer_trigger.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "tasks/shared/closing_shot.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace {
constexpr float kTileStep = 2.0f;
constexpr float kTarget = 26.0f;
constexpr int kCinematicLevel = 15;
// Eleven tiles from an empty slider (11 x 2 = 22), against thirteen for the usual 26.
constexpr float kCinematicTarget = 22.0f;
}  // namespace

void Mixer_Trigger::on_started() {
  // Tested before assigning, so a mixer that starts later leaves the slot as it is.
  if (!__instance) {
    __instance = this;
  }
  // Kept for the whole scene: a later change of the stored level does not switch the mode of a
  // running task.
  levelno = level_in_play::stored_level(world());
}

void Mixer_Trigger::on_trigger_begin(engine::Collider& other) {
  if (tasks::is_road_tile(other)) {
    engine::Object& tile = other.object();
    const bool cinematic = levelno == kCinematicLevel;
    const float value = tasks::resurface(world(), tile,
                                         {.sound = Dust_Sound,
                                          .surface = cinematic ? Roller_M : Mixer_ROAD,
                                          .slider = Complete_Road,
                                          .slider_field = "Complete_Road",
                                          .delta = kTileStep});
    if (cinematic) {
      // Shown before the end sequence can be started, because that sequence begins by hiding the
      // load; the other order could leave it visible.
      scene_objects::show(Materail__, "Materail__");
      if (tasks::lands_on(value, kCinematicTarget)) {
        start_sequence(&Mixer_Trigger::Level_16_end_Animation_);
      }
    } else if (tasks::lands_on(value, kTarget)) {
      start_sequence(&Mixer_Trigger::Delay_Complete_Call);
    }
    // Applies to both modes and keeps a tile from being counted twice.
    tasks::retire_tile(tile);
  }
  tasks::clear_crack(other);
}

void Mixer_Trigger::on_trigger_persist(engine::Collider& other) {
  tasks::slide_fall_step(other, Dust_Sound, Complete_Road);
}

engine::Sequence Mixer_Trigger::Delay_Complete_Call() {
  return tasks::finish_level(world(),
                             {.flag_before = progress_keys::Clean_Road, .wait_seconds = 3.0f});
}

// Runs when the stored level is 15, although its name carries 16. It is a coroutine, unlike
// Delay_Complete_Call, because it has a step of its own before the shared shot, which also
// receives the progress flag.
engine::Sequence Mixer_Trigger::Level_16_end_Animation_() {
  scene_objects::hide(Materail__, "Materail__");
  // Level 15 ends on the same shot as level 14.
  co_await tasks::closing_shot(world(), {.voice = 19,
                                         .caption = 12,
                                         .shot = &GameManager::Level_15_End_aniamtion_,
                                         .shot_field = "GameManager.Level_15_End_aniamtion_",
                                         .flag = progress_keys::Clean_Road_});
}

void register_mixer_trigger(engine::Registry& r) {
  using M = Mixer_Trigger;
  r.component<M>("Mixer_Trigger")
      .field("Mixer_ROAD", &M::Mixer_ROAD)
      .field("Complete_Road", &M::Complete_Road)
      .field("Dust_Sound", &M::Dust_Sound)
      .field("Roller_M", &M::Roller_M)
      .state("levelno", &M::levelno)
      .field("Camera", &M::Camera)
      .field("Materail__", &M::Materail__)
      .sequence("Delay_Complete_Call", &M::Delay_Complete_Call)
      .sequence("Level_16_end_Animation_", &M::Level_16_end_Animation_)
      .static_field("__instance", &M::__instance);
}
