/*
 * Ends a level after a pause, storing one optional flag before the wait and another only once
 * completion has returned.
 */
#include "tasks/shared/finish_level.h"

#include "tasks/shared/task_links.h"

namespace tasks {

engine::Sequence finish_level(engine::World& world, PlainFinish finish) {
  if (!finish.flag_before.empty()) {
    mark_stage(world, finish.flag_before);
  }
  co_await engine::wait(finish.wait_seconds);
  complete_level();
  if (!finish.flag_after.empty()) {
    mark_stage(world, finish.flag_after);
  }
}

}  // namespace tasks
