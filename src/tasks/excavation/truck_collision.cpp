/*
 * Maps the dumper's trigger and collision contacts to showing the dump controls, a delayed win or
 * a delayed loss. Both kinds of loss pass through one helper that stores the reason in a member,
 * which the delayed sequence reads half a second later.
 */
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
    start_fail(level_loss::Reason::off_the_road);
  }
}

void TruckCollision::on_collision_begin(const engine::Collision& hit) {
  if (hit.tag == "Public") {
    start_fail(level_loss::Reason::hit_a_car);
  }
}

engine::Sequence TruckCollision::DelayFinish() {
  // Frozen before the wait, so physics does not carry the truck on during the second before
  // completion.
  scene_objects::set_kinematic(object(), true);
  co_await tasks::finish_level(world(), {.wait_seconds = 1.0f});
}

engine::Sequence TruckCollision::FailDelay() {
  co_await engine::wait(0.5f);
  tasks::fail_level(fail_reason_);
}

void TruckCollision::start_fail(level_loss::Reason reason) {
  // Keeps the first reason: leaving the road and then hitting a car 0.2 s later still reports
  // off_the_road when the first delay ends.
  if (fail_reason_ == level_loss::Reason::none) {
    fail_reason_ = reason;
  }
  start_sequence(&TruckCollision::FailDelay);
}

void register_truck_collision(engine::Registry& r) {
  using T = TruckCollision;
  r.component<T>("TruckCollision")
      .field("Dumper_Control", &T::Dumper_Control)
      .field("Build_Box", &T::Build_Box)
      .sequence("DelayFinish", &T::DelayFinish)
      .sequence("FailDelay", &T::FailDelay);
}
