/*
 * A coroutine started on activation waits out `time` and then destroys its own object, as its last
 * step, so no member is touched afterwards.
 */
#include "tasks/stone/stone_destroy.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void StoneDestroy::on_enabled() {
  start_sequence(&StoneDestroy::DestroyItem);
}

engine::Sequence StoneDestroy::DestroyItem() {
  co_await engine::wait(time);
  object().destroy();
}

void register_stone_destroy(engine::Registry& r) {
  r.component<StoneDestroy>("StoneDestroy")
      .field("time", &StoneDestroy::time)
      .sequence("DestroyItem", &StoneDestroy::DestroyItem);
}
