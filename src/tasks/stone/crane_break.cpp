/*
 * Resurfaces each road tile the breaker meets, advances a slider and starts the winning sequence
 * when the slider lands on its target. The begin handler does the counting, while persist and end
 * pass their colliders unfiltered to shared camera and fall helpers.
 */
#include "tasks/stone/crane_break.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "state/progress_keys.h"
#include "tasks/shared/close_camera.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace {
constexpr float kTileStep = 2.0f;
constexpr float kTarget = 26.0f;
constexpr float kDustRise = 2.1f;  // metres: the dust shows above the broken tile
}  // namespace

void Crane_Break::on_trigger_begin(engine::Collider& other) {
  if (tasks::is_road_tile(other)) {
    engine::Object& tile = other.object();
    const float value = tasks::resurface(world(), tile,
                                         {.sound = Dust_Sound,
                                          .surface = ROAD_Break,
                                          .slider = Complete_Road,
                                          .slider_field = "Complete_Road",
                                          .delta = kTileStep,
                                          .dust = tasks::TileDust{Dust_PArticle, kDustRise}});
    // Tests the value after this tile's step: a slider that starts at 0 lands on 26 with the
    // thirteenth tile (13 x 2).
    if (tasks::lands_on(value, kTarget)) {
      start_sequence(&Crane_Break::Delay_Complete_Call);
    }
    // Retiring the tile holds the count to one step per tile; the rollers that skip this call
    // count a tile again on a new contact.
    tasks::retire_tile(tile);
  }
  // Outside the tile branch, so it runs for every collider met.
  tasks::clear_crack(other);
}

void Crane_Break::on_trigger_persist(engine::Collider& other) {
  tasks::camera_marker_persists(other, {Crane_Cam, "Crane_Cam", Rcc_Cam, true});
  tasks::slide_fall_step(other, Dust_Sound, Complete_Road);
}

void Crane_Break::on_trigger_end(engine::Collider& other) {
  tasks::camera_marker_ends(other, {Crane_Cam, "Crane_Cam", Rcc_Cam, true});
}

engine::Sequence Crane_Break::Delay_Complete_Call() {
  // Not a coroutine itself: it hands back the sequence that finish_level builds.
  return tasks::finish_level(world(), {.flag_before = progress_keys::Road, .wait_seconds = 3.0f});
}

void register_crane_break(engine::Registry& r) {
  using C = Crane_Break;
  r.component<C>("Crane_Break")
      .field("ROAD_Break", &C::ROAD_Break)
      .field("Complete_Road", &C::Complete_Road)
      .field("Dust_Sound", &C::Dust_Sound)
      .field("Dust_PArticle", &C::Dust_PArticle)
      .field("Crane_Cam", &C::Crane_Cam)
      .field("Rcc_Cam", &C::Rcc_Cam)
      .sequence("Delay_Complete_Call", &C::Delay_Complete_Call);
}
