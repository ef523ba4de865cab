/*
 * Turns the truck's contact with road tiles into level progress. A tile that enters the trigger
 * first grows the mud pile, then goes through the shared resurface step; the slider value that
 * step returns decides whether the closing sequence starts, and the tile is retired last. Lasting
 * and ending contacts go to shared helpers, which get the same camera links in both handlers.
 */
#include "tasks/surfacing/truck_t_change.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "tasks/shared/close_camera.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace {
constexpr float kTileStep = 2.0f;
// In steps of 2, a slider that starts at 0 reaches 26 on the 13th tile.
constexpr float kTarget = 26.0f;
constexpr float kMudGrowth = 0.08f;  // per axis and tile
}  // namespace

void Truck_T_Change::on_trigger_begin(engine::Collider& other) {
  if (tasks::is_road_tile(other)) {
    engine::Object& mud = scene_objects::need(Mud_Obj, "Mud_Obj");
    // The growth is added, not multiplied, so 13 tiles add 13 * 0.08 = 1.04 to each axis whatever
    // the starting scale.
    mud.set_local_scale(mud.local_scale() + engine::Vec3(kMudGrowth));
    engine::Object& tile = other.object();
    const float value = tasks::resurface(world(), tile,
                                         {.sound = Dust_Sound,
                                          .surface = ROAD_Break,
                                          .slider = Complete_Road,
                                          .slider_field = "Complete_Road",
                                          .delta = kTileStep,
                                          .dust = tasks::TileDust{Dust_PArticle}});
    if (tasks::lands_on(value, kTarget)) {
      start_sequence(&Truck_T_Change::Delay_Complete_Call);
    }
    tasks::retire_tile(tile);
  }
  // Outside the tile branch, so it runs for every collider that enters, road tile or not.
  tasks::clear_crack(other);
}

void Truck_T_Change::on_trigger_persist(engine::Collider& other) {
  tasks::slide_fall_step(other, Dust_Sound, Complete_Road);
  tasks::camera_marker_persists(other, {Crane_Cam, "Crane_Cam", Rcc_Cam, true});
}

void Truck_T_Change::on_trigger_end(engine::Collider& other) {
  tasks::camera_marker_ends(other, {Crane_Cam, "Crane_Cam", Rcc_Cam, true});
}

engine::Sequence Truck_T_Change::Delay_Complete_Call() {
  return tasks::finish_level(world(),
                             {.flag_before = progress_keys::Clean_Road, .wait_seconds = 3.0f});
}

void register_truck_t_change(engine::Registry& r) {
  using T = Truck_T_Change;
  // The sequence is a private member; this function can name it because the class declares it a
  // friend.
  r.component<T>("Truck_T_Change")
      .field("ROAD_Break", &T::ROAD_Break)
      .field("Complete_Road", &T::Complete_Road)
      .field("Dust_Sound", &T::Dust_Sound)
      .field("Dust_PArticle", &T::Dust_PArticle)
      .field("Crane_Cam", &T::Crane_Cam)
      .field("Rcc_Cam", &T::Rcc_Cam)
      .field("Mud_Obj", &T::Mud_Obj)
      .sequence("Delay_Complete_Call", &T::Delay_Complete_Call);
}
