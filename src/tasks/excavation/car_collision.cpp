/*
 * Ends the vehicle's drive on trigger contacts. Each of the four tags handled makes the body
 * kinematic, and no step here makes it dynamic again. "Stop" does no more than that, while the
 * other three start a timed sequence. Two of these hide the driving view, play an ending through
 * the shared director, restore the view and complete the level; the third waits and then fails it.
 */
#include "tasks/excavation/car_collision.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"
#include "tasks/shared/tagged_objects.h"
#include "tasks/shared/task_links.h"

using engine::wait;

namespace {
constexpr std::size_t kCrashSound = 30;  // levelWise entry played on "Die"
// Where the vehicle waits while level 10's machines drive past.
constexpr engine::Vec3 kStoneEndPosition{-668.4881f, 2.142418f, 18.04909f};

engine::Object& stone(const GameManager& gm, std::size_t index) {
  // Goes through entry(), so a list that is too short or an empty slot throws an error naming the
  // list and index.
  return scene_objects::entry(gm.Stone_lvl_1, index, "GameManager.Stone_lvl_1");
}
}  // namespace

void Car_Collision::on_started() {
  Human_pack = tasks::objects_tagged(world(), "human_1");
}

void Car_Collision::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "Stop")) {
    scene_objects::set_kinematic(object(), true);
  }
  if (tasks::has_tag(other, "Level_11_Stone")) {
    scene_objects::set_kinematic(object(), true);
    // `other` is the marker that was touched, while object() is the vehicle carrying this
    // component.
    scene_objects::hide(other.object());
    start_sequence(&Car_Collision::Level_11_End_Stone);
  }
  if (tasks::has_tag(other, "Level_20_finish")) {
    scene_objects::set_kinematic(object(), true);
    scene_objects::hide(other.object());
    start_sequence(&Car_Collision::Delay_Level_Complete);
  }
  if (tasks::has_tag(other, "Die")) {
    tasks::director().voice(kCrashSound).play();
    scene_objects::set_kinematic(object(), true);
    world().service<engine::Device>().vibrate();
    // Sound and vibration start at the contact itself; the failure follows later, from the
    // sequence.
    start_sequence(&Car_Collision::Level_Complete);
  }
}

// Plays the ending in stages, raising the cover at the end of one and lifting it a second later at
// the start of the next. The waits of 1, 10, 1, 6, 1 and 13 seconds add up to 32 before the level
// completes.
engine::Sequence Car_Collision::Level_11_End_Stone() {
  {
    // Each stage asks for the director again, so no reference to it is held across a wait.
    GameManager& gm = tasks::director();
    gm.hide_driving_view();
    gm.music(tasks::kSecondModeMusic).stop();
    gm.cover();
    // The first stone goes as the cover is raised, and the second takes its place when the cover
    // lifts.
    scene_objects::hide(stone(gm, 0));
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    // No wait separates uncover() from the calls after it, so the lifted cover and the new objects
    // belong to one step.
    scene_objects::show(gm.Level_11_End, "GameManager.Level_11_End");
    scene_objects::show(gm.Level_11_end_Camera, "GameManager.Level_11_end_Camera");
    scene_objects::show(stone(gm, 1));
    gm.voice(3).play();
  }
  co_await wait(10.0f);
  {
    GameManager& gm = tasks::director();
    // Only the camera goes here; Level_11_End itself stays active until the last stage.
    scene_objects::hide(gm.Level_11_end_Camera, "GameManager.Level_11_end_Camera");
    gm.cover();
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    scene_objects::show(gm.Level_11_machine, "GameManager.Level_11_machine");
    gm.voice(4).play();
    gm.voice(5).play();
    gm.voice(1).play();
    scene_objects::show(gm.caption(2));
    // The body has been kinematic since the contact, so physics does not move it from this
    // position.
    object().set_position(kStoneEndPosition);
  }
  co_await wait(6.0f);
  {
    GameManager& gm = tasks::director();
    scene_objects::hide(gm.caption(2));
    gm.cover();
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.uncover();
    scene_objects::hide(gm.Level_11_machine, "GameManager.Level_11_machine");
    scene_objects::show(gm.Machines__End, "GameManager.Machines__End");
  }
  co_await wait(13.0f);
  // The second stone and the machines stay in the scene after the level.
  GameManager& gm = tasks::director();
  // Hiding the ending and restoring the driving view both come before the level is completed.
  scene_objects::hide(gm.Level_11_End, "GameManager.Level_11_End");
  gm.show_driving_view();
  tasks::complete_level();
}

// A shorter ending with one cinematic: 1 second under the cover and 12 of animation, so the level
// completes 13 seconds after the contact.
engine::Sequence Car_Collision::Delay_Level_Complete() {
  {
    GameManager& gm = tasks::director();
    gm.hide_driving_view();
    gm.cover();
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    gm.voice(1).play();
    gm.uncover();
    scene_objects::show(gm.Level_20_Ending_Animation, "GameManager.Level_20_Ending_Animation");
  }
  co_await wait(12.0f);
  GameManager& gm = tasks::director();
  gm.voice(1).pause();
  gm.show_driving_view();
  scene_objects::hide(gm.Level_20_Ending_Animation, "GameManager.Level_20_Ending_Animation");
  tasks::complete_level();
}

// Despite its name this fails the level, 2.5 seconds after the "Die" contact.
engine::Sequence Car_Collision::Level_Complete() {
  co_await wait(2.5f);
  tasks::fail_level(level_loss::Reason::into_the_river);
}

void register_car_collision(engine::Registry& r) {
  using C = Car_Collision;
  r.component<C>("Car_Collision")
      .field("Human_pack", &C::Human_pack)
      .sequence("Level_11_End_Stone", &C::Level_11_End_Stone)
      .sequence("Delay_Level_Complete", &C::Delay_Level_Complete)
      .sequence("Level_Complete", &C::Level_Complete);
}
