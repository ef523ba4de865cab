/*
 * Starts a sequence on contact with a tagged object; it shows the loaded stone and then hands over
 * to the shared level finish.
 */
#include "tasks/stone/stone_trigger.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "state/scene_objects.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/task_links.h"

void Stone_Trigger::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "Stone_Fall")) {
    start_sequence(&Stone_Trigger::Stone_Falling_Delay);
  }
}

engine::Sequence Stone_Trigger::Stone_Falling_Delay() {
  scene_objects::show(StoneInTruck, "StoneInTruck");
  // Awaited inside this coroutine so that the stone appears before the 3 s wait. No progress flag
  // is passed.
  co_await tasks::finish_level(world(), {.wait_seconds = 3.0f});
}

void register_stone_trigger(engine::Registry& r) {
  r.component<Stone_Trigger>("Stone_Trigger")
      .field("StoneInTruck", &Stone_Trigger::StoneInTruck)
      .sequence("Stone_Falling_Delay", &Stone_Trigger::Stone_Falling_Delay);
}
