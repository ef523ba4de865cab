/*
 * Plays a one-shot end cinematic as a coroutine: cover the screen, show the shot with voice and
 * caption, then restore driving and complete the level.
 */
#include "tasks/shared/closing_shot.h"

#include "platform/audio/audio_source.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"
#include "tasks/shared/task_links.h"

namespace tasks {

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {
constexpr float kCutSeconds = 1.0f;
constexpr float kShotSeconds = 10.0f;
}  // namespace

// The shot is taken by value because the coroutine outlives the caller's argument. Its string
// views are not deep copies, so their text must last for the full 11 s.
engine::Sequence closing_shot(engine::World& world, ClosingShot shot) {
  // The director is looked up again after every wait: the scene may have
  // changed in between.
  {
    GameManager& gm = director();
    gm.music(kSecondModeMusic).stop();
    gm.hide_driving_view();
    gm.cover();
  }
  co_await engine::wait(kCutSeconds);
  {
    GameManager& gm = director();
    gm.uncover();
    gm.voice(shot.voice).play();
    show(gm.caption(shot.caption));
    // The member pointer names a field rather than an object, so it is resolved on the director
    // just looked up.
    show(gm.*shot.shot, shot.shot_field);
  }
  co_await engine::wait(kShotSeconds);
  GameManager& gm = director();
  if (shot.stop_voice) {
    gm.voice(shot.voice).stop();
  }
  hide(gm.caption(shot.caption));
  hide(gm.*shot.shot, shot.shot_field);
  // The stage is recorded before the level is completed; an empty flag skips the write.
  if (!shot.flag.empty()) {
    mark_stage(world, shot.flag);
  }
  complete_level();
  gm.show_driving_view();
}

}  // namespace tasks
