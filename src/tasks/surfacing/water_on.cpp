/*
 * Drives the water truck's spray and turns each sprayed tile into slider progress. The level
 * number is read once at start and then picks one of two endings: level 14 finishes at 22 with a
 * closing shot, the others at 26 with the plain level finish. The spray is shown when a tile
 * enters the trigger and hidden when one leaves.
 */
#include "tasks/surfacing/water_on.h"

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
constexpr int kCinematicLevel = 14;
// From an empty slider this takes 22 / 2 = 11 tiles, against 13 for the usual target of 26.
constexpr float kCinematicTarget = 22.0f;
}  // namespace

void Water_On::on_started() {
  // Kept for the life of the component, so a stored level that changes during play does not switch
  // the ending halfway.
  levelno = level_in_play::stored_level(world());
}

void Water_On::on_trigger_begin(engine::Collider& other) {
  if (!tasks::is_road_tile(other)) {
    return;
  }
  engine::Object& tile = other.object();
  scene_objects::show(Water_Particles, "Water_Particles");
  const float value = tasks::resurface(world(), tile,
                                       {.sound = Dust_Sound,
                                        .surface = Water_M,
                                        .slider = Water_Slidr,
                                        .slider_field = "Water_Slidr",
                                        .delta = kTileStep});
  if (levelno == kCinematicLevel) {
    scene_objects::show(tasks::director().rcc_c, "GameManager.rcc_c");
    if (tasks::lands_on(value, kCinematicTarget)) {
      // Made kinematic before the sequence starts, so physics forces no longer move this object
      // during the closing shot.
      scene_objects::set_kinematic(object(), true);
      start_sequence(&Water_On::Level_15_End_aniamtion_);
    }
  } else if (tasks::lands_on(value, kTarget)) {
    start_sequence(&Water_On::Delay_Water);
  }
  tasks::retire_tile(tile);
}

void Water_On::on_trigger_persist(engine::Collider& other) {
  // With two tiles in the trigger, the first to leave hides the spray; on level 14 a road tile
  // that still persists shows it again.
  if (levelno == kCinematicLevel && tasks::is_road_tile(other)) {
    scene_objects::show(Water_Particles, "Water_Particles");
  }
}

void Water_On::on_trigger_end(engine::Collider& other) {
  if (tasks::is_road_tile(other)) {
    scene_objects::hide(Water_Particles, "Water_Particles");
  }
}

engine::Sequence Water_On::Delay_Water() {
  return tasks::finish_level(world(),
                             {.wait_seconds = 0.5f, .flag_after = progress_keys::Water_Road});
}

engine::Sequence Water_On::Level_15_End_aniamtion_() {
  return tasks::closing_shot(world(), {.voice = 17,
                                       .caption = 10,
                                       .shot = &GameManager::Level_15_End_aniamtion_,
                                       .shot_field = "GameManager.Level_15_End_aniamtion_",
                                       .flag = progress_keys::Water_Road_});
}

void register_water_on(engine::Registry& r) {
  using W = Water_On;
  r.component<W>("Water_On")
      .field("Water_Slidr", &W::Water_Slidr)
      .field("Water_M", &W::Water_M)
      .field("Dust_Sound", &W::Dust_Sound)
      .field("Water_Particles", &W::Water_Particles)
      .field("Camera", &W::Camera)
      .state("levelno", &W::levelno)
      .sequence("Delay_Water", &W::Delay_Water)
      .sequence("Level_15_End_aniamtion_", &W::Level_15_End_aniamtion_);
}
