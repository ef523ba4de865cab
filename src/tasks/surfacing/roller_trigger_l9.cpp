/*
 * Rolls black top onto road tiles, each counted once, and starts the shared black-top ending when
 * the slider lands on the shared target. The step and the ending come from the black-top helpers;
 * this component supplies its fields and retires the tile.
 */
#include "tasks/surfacing/roller_trigger_l9.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "tasks/shared/close_camera.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"
#include "tasks/surfacing/black_top.h"

void Roller_Trigger_L9::on_trigger_begin(engine::Collider& other) {
  if (!tasks::is_road_tile(other)) {
    return;
  }
  engine::Object& tile = other.object();
  // The braces build a temporary of references to the fields, which lives until the call returns.
  // From 0, the thirteenth tile reaches 26.
  if (tasks::roll_black_top(world(), tile, {Roller_Slidr, Roller_M, Dust_Sound},
                            tasks::kBlackTopTarget)) {
    start_sequence(&Roller_Trigger_L9::Delay_Level_Complete);
  }
  // Done after the step, which still needs the tile, and whether or not the target was met.
  tasks::retire_tile(tile);
}

void Roller_Trigger_L9::on_trigger_persist(engine::Collider& other) {
  tasks::camera_marker_persists(other, {Roller_Cam, "Roller_Cam", Rcc_Cam, true});
}

void Roller_Trigger_L9::on_trigger_end(engine::Collider& other) {
  tasks::camera_marker_ends(other, {Roller_Cam, "Roller_Cam", Rcc_Cam, true});
}

engine::Sequence Roller_Trigger_L9::Delay_Level_Complete() {
  return tasks::black_top_finish(world());
}

void register_roller_trigger_l9(engine::Registry& r) {
  using R = Roller_Trigger_L9;
  r.component<R>("Roller_Trigger_L9")
      .field("Roller_Slidr", &R::Roller_Slidr)
      .field("Roller_M", &R::Roller_M)
      .field("Dust_Sound", &R::Dust_Sound)
      .field("Roller_Cam", &R::Roller_Cam)
      .field("Rcc_Cam", &R::Rcc_Cam)
      .sequence("Delay_Level_Complete", &R::Delay_Level_Complete);
}
