/*
 * Compares the unlock count with the last one seen on each frame; a change shows the notice and
 * restarts its countdown, so two unlocks within one frame give a single showing.
 */
#include "menu/unlocked_notice.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "state/scene_objects.h"
#include "state/unlock_notice.h"

void UnlockedNotice::on_started() {
  seen_ = unlock_notice::unlocks();
}

void UnlockedNotice::on_frame() {
  const std::uint64_t now = unlock_notice::unlocks();
  if (now != seen_) {
    seen_ = now;
    left_ = seconds_;
    scene_objects::show(notice_, "notice");
    // The countdown starts on the next frame: with 2.0 seconds and frames of 0.5, the fourth one
    // hides the notice.
    return;
  }
  if (left_ <= 0.0f) {
    return;
  }
  // Real time: the notice goes on time even where the game is paused.
  left_ -= world().time().unscaled_delta_time();
  if (left_ <= 0.0f) {
    scene_objects::hide(notice_, "notice");
  }
}

void register_unlocked_notice(engine::Registry& r) {
  r.component<UnlockedNotice>("UnlockedNotice")
      .field("notice", &UnlockedNotice::notice_)
      .field("seconds", &UnlockedNotice::seconds_);
}
