/*
 * Trigger contacts drive a dig-and-empty task: "PickSand" shows the bucket's load and starts its
 * rotation, and "C_Start" starts a sequence that stops the rotation and shows the truck's load.
 * That sequence then either awaits the shared level finish or hands over to a cinematic that
 * completes the level itself. The level number read in on_started() settles which of the two runs.
 */
#include "tasks/excavation/bucket_trigger.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/media/animator.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/scene_objects.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/task_links.h"

using engine::wait;

namespace {
constexpr float kPanelDelaySeconds = 4.0f;
bool has_end_cinematic(int level) {
  return level == 12 || level == 17;
}
}  // namespace

void Bucket_Trigger::on_started() {
  levelno = level_in_play::stored_level(world());
}

void Bucket_Trigger::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "PickSand")) {
    scene_objects::show(Sand_M, "Sand_M");
    scene_objects::show(Container_Start, "Container_Start");
    scene_objects::need(Dust_S, "Dust_S").play();
    set_bucket_rotating(true);
  }
  if (tasks::has_tag(other, "C_Start")) {
    start_sequence(&Bucket_Trigger::Delay_Com_Start);
  }
}

void Bucket_Trigger::set_bucket_rotating(bool rotating) {
  engine::Object& bucket = scene_objects::need(Roatating_Bucket, "Roatating_Bucket");
  auto* animator = bucket.get_component<engine::Animator>();
  if (animator == nullptr) {
    // A bucket without an animator is reported by its path, as the other missing references are,
    // instead of leaving the rotation silently unchanged.
    throw engine::MissingReference(bucket.path() + " has no Animator");
  }
  animator->set_bool("Rotate_Bucket", rotating);
}

engine::Sequence Bucket_Trigger::Delay_Com_Start() {
  set_bucket_rotating(false);
  scene_objects::show(Truck_Sand, "Truck_Sand");
  if (has_end_cinematic(levelno)) {
    // The cinematic runs as a sequence of its own, and returning here keeps finish_level() from
    // ending the same level as well.
    start_sequence(&Bucket_Trigger::Level_13_end_Aniamtion__);
    co_return;
  }
  co_await tasks::finish_level(world(), {.wait_seconds = kPanelDelaySeconds});
}

// The waits of 4, 1, 18 and 1 seconds add up to the 24 seconds before the level completes.
engine::Sequence Bucket_Trigger::Level_13_end_Aniamtion__() {
  co_await wait(4.0f);
  {
    // The director is looked up again after each wait, so no reference to it is carried across a
    // suspension.
    GameManager& gm = tasks::director();
    gm.music(tasks::kSecondModeMusic).pause();
    gm.hide_driving_view();
    gm.cover();
  }
  // The cover stays up for this second, between hiding the driving view and showing the cinematic.
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    scene_objects::show(gm.Level_13_end_Animation, "GameManager.Level_13_end_Animation");
    gm.voice(1).play();
    gm.voice(13).play();
    scene_objects::show(gm.caption(6));
  }
  co_await wait(18.0f);
  {
    GameManager& gm = tasks::director();
    scene_objects::hide(gm.caption(6));
    gm.voice(1).stop();
    scene_objects::hide(gm.Level_13_end_Animation, "GameManager.Level_13_end_Animation");
    gm.cover();
  }
  co_await wait(1.0f);
  GameManager& gm = tasks::director();
  gm.uncover();
  // The driving view hidden in the first step comes back before the level is completed.
  gm.show_driving_view();
  tasks::complete_level();
}

void register_bucket_trigger(engine::Registry& r) {
  using B = Bucket_Trigger;
  r.component<B>("Bucket_Trigger")
      .field("Sand_M", &B::Sand_M)
      .field("Truck_Sand", &B::Truck_Sand)
      .field("Container_Start", &B::Container_Start)
      .field("Dust_S", &B::Dust_S)
      .field("Roatating_Bucket", &B::Roatating_Bucket)
      .state("levelno", &B::levelno)
      .sequence("Delay_Com_Start", &B::Delay_Com_Start)
      .sequence("Level_13_end_Aniamtion__", &B::Level_13_end_Aniamtion__);
}
