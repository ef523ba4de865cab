/*
 * Starts a waiting sequence at each enabling, which then switches off the animator beside it.
 */
#include "controls/animators/disable_animator.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/media/animator.h"

void DisableAnimator::on_enabled() {
  start_sequence(disable_later());
}

engine::Sequence DisableAnimator::disable_later() {
  co_await engine::wait(time);
  // Looked up after the wait, so a missing animator throws only then.
  auto* animator = object().get_component<engine::Animator>();
  if (animator == nullptr) {
    throw engine::MissingReference(object().path() + " has no Animator");
  }
  animator->set_enabled(false);
}

void register_disable_animator(engine::Registry& r) {
  r.component<DisableAnimator>("DisableAnimator").field("time", &DisableAnimator::time);
}
