#include "tasks/excavation/truck_collision.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/collision.h"
#include "state/scene_objects.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/task_links.h"

void TruckCollision::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "Finish")) {
    start_sequence(&TruckCollision::DelayFinish);
  }
  if (tasks::has_tag(other, "ControlOpen")) {
    scene_objects::show(Dumper_Control, "Dumper_Control");
    scene_objects::show(Build_Box, "Build_Box");
  }
  if (tasks::has_tag(other, "Fail")) {
    start_sequence(&TruckCollision::FailDelay);
  }
}

void TruckCollision::on_collision_begin(const engine::Collision& hit) {
  if (hit.tag == "Public") {
    start_sequence(&TruckCollision::FailDelay);
  }
}

engine::Sequence TruckCollision::DelayFinish() {
  scene_objects::set_kinematic(object(), true);
  co_await tasks::finish_level(world(), {.wait_seconds = 1.0f});
}

engine::Sequence TruckCollision::FailDelay() {
  co_await engine::wait(0.5f);
  tasks::fail_level();
}

void register_truck_collision(engine::Registry& r) {
  using T = TruckCollision;
  r.component<T>("TruckCollision")
      .field("Dumper_Control", &T::Dumper_Control)
      .field("Build_Box", &T::Build_Box)
      .sequence("DelayFinish", &T::DelayFinish)
      .sequence("FailDelay", &T::FailDelay);
}
