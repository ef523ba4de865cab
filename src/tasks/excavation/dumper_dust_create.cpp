/*
 * Turns contacts with road tiles and "S_Fall" markers into progress on one slider, and ends the
 * level when that slider stands at its minimum. A tile goes through the shared resurfacing step,
 * whose returned slider value decides whether the delayed finish starts. A marker drains the same
 * slider on each physics step of contact and completes the level without a wait.
 */
#include "tasks/excavation/dumper_dust_create.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace {
// Added to the slider for each tile: from 6 with a minimum of 0, three tiles give 4, 2 and 0, and
// the third starts the finish.
constexpr float kTileStep = -2.0f;
}  // namespace

bool DumperDustCreate::at_minimum(float value) const {
  return tasks::lands_on(value, scene_objects::need(Complete_Road, "Complete_Road").min_value());
}

void DumperDustCreate::on_trigger_begin(engine::Collider& other) {
  if (!tasks::is_road_tile(other)) {
    return;
  }
  engine::Object& tile = other.object();
  const float value = tasks::resurface(world(), tile,
                                       {.sound = Dust_Sound,
                                        .surface = ROAD,
                                        .slider = Complete_Road,
                                        .slider_field = "Complete_Road",
                                        .delta = kTileStep,
                                        .dust = tasks::TileDust{Dust_PArticle}});
  if (at_minimum(value)) {
    start_sequence(&DumperDustCreate::Delay_Late_Finish);
  }
  // Comes last, so a tile without a renderer throws in resurface while its collider is still on.
  tasks::retire_tile(tile);
}

void DumperDustCreate::on_trigger_persist(engine::Collider& other) {
  const auto value = tasks::slide_fall_step(other, Dust_Sound, Complete_Road);
  // An empty result means the contact was no "S_Fall" marker, so it must be ruled out before the
  // value is read.
  if (value && at_minimum(*value)) {
    // Emptied on the marker: the level is won at once, and no stage is recorded.
    tasks::complete_level();
  }
}

engine::Sequence DumperDustCreate::Delay_Late_Finish() {
  return tasks::finish_level(world(),
                             {.flag_before = progress_keys::Truck_Road, .wait_seconds = 2.0f});
}

void register_dumper_dust_create(engine::Registry& r) {
  using D = DumperDustCreate;
  r.component<D>("DumperDustCreate")
      .field("ROAD", &D::ROAD)
      .field("Complete_Road", &D::Complete_Road)
      .field("Dust_Sound", &D::Dust_Sound)
      .field("Dust_PArticle", &D::Dust_PArticle)
      .sequence("Delay_Late_Finish", &D::Delay_Late_Finish);
}
