#include "tasks/shared/closing_shot.h"

#include "platform/audio/audio_source.h"
#include "road_levels/game_manager.h"
#include "tasks/shared/task_links.h"

namespace tasks {

namespace {
constexpr float kCutSeconds = 1.0f;
constexpr float kShotSeconds = 10.0f;
}  // namespace

engine::Sequence closing_shot(engine::World& world, ClosingShot shot) {
  // The director is looked up again after every wait: the scene may have
  // changed in between.
  {
    GameManager& gm = director();
    music(gm, kSecondModeMusic).stop();
    hide_driving_view(gm);
    cover(gm);
  }
  co_await engine::wait(kCutSeconds);
  {
    GameManager& gm = director();
    uncover(gm);
    voice(gm, shot.voice).play();
    show(caption(gm, shot.caption));
    show(gm.*shot.shot, shot.shot_field);
  }
  co_await engine::wait(kShotSeconds);
  GameManager& gm = director();
  if (shot.stop_voice) {
    voice(gm, shot.voice).stop();
  }
  hide(caption(gm, shot.caption));
  hide(gm.*shot.shot, shot.shot_field);
  if (!shot.flag.empty()) {
    mark_stage(world, shot.flag);
  }
  complete_level();
  show_driving_view(gm);
}

}  // namespace tasks
