/*
 * Rolls black top onto road tiles, with a target and an ending chosen by the level number read at
 * start. The counting is left to roll_black_top, and its result decides whether a sequence starts.
 * Two endings exist: the one shared with the other black-top roller, and a timed cinematic that
 * drives the director's shots, voices and captions itself.
 */
#include "tasks/surfacing/roller_trigger_l10.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/scene_objects.h"
#include "tasks/shared/close_camera.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"
#include "tasks/surfacing/black_top.h"

using engine::wait;

namespace {
constexpr int kCinematicLevel = 16;
// Eleven counted contacts from an empty slider (11 x 2 = 22).
constexpr float kCinematicTarget = 22.0f;
constexpr int kSingleTileLevel = 18;
// Equal to one step, so the first tile met with the slider at 0 finishes the level.
constexpr float kSingleTileTarget = 2.0f;
}  // namespace

void Roller_Trigger_L10::on_started() {
  levelno = level_in_play::stored_level(world());
}

void Roller_Trigger_L10::on_trigger_begin(engine::Collider& other) {
  if (!tasks::is_road_tile(other)) {
    return;
  }
  engine::Object& tile = other.object();
  // Holds references to this component's fields, so it is built for the one call and must not be
  // kept.
  const tasks::BlackTopRoller roller{Roller_Slidr, Roller_M, Dust_Sound};
  // Tiles keep their colliders here, so rolling back onto one counts it again.
  if (levelno == kCinematicLevel) {
    if (tasks::roll_black_top(world(), tile, roller, kCinematicTarget)) {
      start_sequence(&Roller_Trigger_L10::Level_17_End_Animation___);
    }
  } else if (levelno == kSingleTileLevel) {
    // The result is stored so that the tile can be hidden whether or not the target is met, and
    // after roll_black_top has finished working on it.
    const bool done = tasks::roll_black_top(world(), tile, roller, kSingleTileTarget);
    scene_objects::hide(tile);
    if (done) {
      start_sequence(&Roller_Trigger_L10::Delay_Level_Complete);
    }
  } else if (tasks::roll_black_top(world(), tile, roller, tasks::kBlackTopTarget)) {
    start_sequence(&Roller_Trigger_L10::Delay_Level_Complete);
  }
}

void Roller_Trigger_L10::on_trigger_persist(engine::Collider& other) {
  tasks::camera_marker_persists(other, {Roller_Cam, "Roller_Cam", Rcc_Cam, true});
}

void Roller_Trigger_L10::on_trigger_end(engine::Collider& other) {
  tasks::camera_marker_ends(other, {Roller_Cam, "Roller_Cam", Rcc_Cam, true});
}

engine::Sequence Roller_Trigger_L10::Delay_Level_Complete() {
  return tasks::black_top_finish(world());
}

// The waits add up to 1 + 3.5 + 1 + 5 + 4 = 14.5 s. The director is fetched again after each one,
// so no reference is held while the sequence is suspended.
engine::Sequence Roller_Trigger_L10::Level_17_End_Animation___() {
  {
    GameManager& gm = tasks::director();
    gm.music(tasks::kSecondModeMusic).stop();
    gm.hide_driving_view();
    gm.cover();
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    scene_objects::hide(gm.env(6));
    scene_objects::show(gm.end_shot(2));
    scene_objects::show(gm.end_shot(1));
    gm.voice(21).play();
    scene_objects::show(gm.caption(14));
  }
  co_await wait(3.5f);
  {
    GameManager& gm = tasks::director();
    scene_objects::hide(gm.caption(14));
    // Covers the screen for 1 s ahead of the change to shot 0; shots 1 and 2 stay on until the
    // end.
    gm.cover();
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    gm.voice(6).play();
    scene_objects::hide(gm.end_shot(3));
    scene_objects::show(gm.end_shot(0));
  }
  co_await wait(5.0f);
  tasks::director().voice(22).play();
  co_await wait(4.0f);
  // Level 16 records no road stage.
  GameManager& gm = tasks::director();
  // Takes down the three shots shown above before the driving view returns and the level
  // completes.
  scene_objects::hide(gm.end_shot(1));
  scene_objects::hide(gm.end_shot(2));
  scene_objects::hide(gm.end_shot(0));
  gm.show_driving_view();
  tasks::complete_level();
}

void register_roller_trigger_l10(engine::Registry& r) {
  using R = Roller_Trigger_L10;
  r.component<R>("Roller_Trigger_L10")
      .field("Roller_Slidr", &R::Roller_Slidr)
      .field("Roller_M", &R::Roller_M)
      .field("Dust_Sound", &R::Dust_Sound)
      .field("Roller_Cam", &R::Roller_Cam)
      .field("Rcc_Cam", &R::Rcc_Cam)
      .state("levelno", &R::levelno)
      .sequence("Delay_Level_Complete", &R::Delay_Level_Complete)
      .sequence("Level_17_End_Animation___", &R::Level_17_End_Animation___);
}
