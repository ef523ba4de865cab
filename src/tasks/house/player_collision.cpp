/*
 * Moves a house level along as its markers are touched: entering the car, collecting bonus and
 * parking. The state it changes lives in the shared gameplay handler, which is fetched anew for
 * each marker. Parking either plays the final scene directly or, in the showcase level, sets up an
 * orbiting camera and completes the level through a delayed call. Each marker is hidden once it
 * has been handled.
 */
#include "tasks/house/player_collision.h"

#include "house_levels/gameplay_handler.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/showcase_orbit.h"
#include "state/scene_objects.h"
#include "tasks/shared/task_links.h"

namespace {

constexpr int kBonusPerCheckpoint = 50;
constexpr int kShowcaseLevel = 3;    // ends on the spot, with no final cutscene
constexpr int kDemolitionLevel = 1;  // the old house goes at the parking place
constexpr float kShowcaseSeconds = 8.0f;

GamePlay_Handler& handler() {
  return scene_objects::need(GamePlay_Handler::instance, "GamePlay_Handler.instance");
}

// Fetches a component the camera must have; a missing one throws an error with the camera's path
// and the type name instead of leaving a null pointer to be used.
template <class T>
T& camera_part(engine::Object& camera, const char* type_name) {
  T* part = camera.get_component<T>();
  if (part == nullptr) {
    throw engine::MissingReference(camera.path() + " has no " + type_name);
  }
  return *part;
}

}  // namespace

void PlayerCollision::on_trigger_begin(engine::Collider& other) {
  // Three tests, each on its own, in this order.
  if (tasks::has_tag(other, "Car")) {
    GamePlay_Handler& house = handler();
    scene_objects::show(house.Rcc_Camera, "Rcc_Camera");
    scene_objects::show(house.Rcc_Canvas, "Rcc_Canvas");
    scene_objects::hide(house.Player_Canvas, "Player_Canvas");
    scene_objects::hide(house.Player_Human, "Player_Human");
    // The driving camera is shown first and then aimed at the player's car, replacing whatever
    // target it had.
    camera_part<engine::DrivingCamera>(scene_objects::need(house.Rcc_Camera, "Rcc_Camera"),
                                       "DrivingCamera")
        .set_target(house.Player_Car);
    scene_objects::hide(other.object());
  }
  if (tasks::has_tag(other, "CheckPoint")) {
    GamePlay_Handler& house = handler();
    // Three checkpoints add 150 to the handler's bonus.
    house.bonus += kBonusPerCheckpoint;
    scene_objects::need(house.checkpoint_sound, "checkpoint_sound").play();
    scene_objects::hide(other.object());
  }
  if (tasks::has_tag(other, "Parking")) {
    GamePlay_Handler& house = handler();
    if (GamePlay_Handler::levelindex == kShowcaseLevel) {
      scene_objects::hide(house.Rcc_Canvas, "Rcc_Canvas");
      engine::Vehicle& car = scene_objects::need(house.Player_Car, "Player_Car");
      // The car is frozen so that it stands still while the camera circles it.
      scene_objects::set_kinematic(car.object(), true);
      engine::Object& camera = scene_objects::need(house.Rcc_Camera, "Rcc_Camera");
      // Orbit on and follow off belong together, since both components sit on the same camera.
      camera_part<engine::ShowcaseOrbit>(camera, "ShowcaseOrbit").set_enabled(true);
      camera_part<engine::CameraFollow>(camera, "CameraFollow").set_enabled(false);
      // The call is made by name, so this string has to match the one given to handler() in
      // register_player_collision.
      call_later("Level_Complete", kShowcaseSeconds);
    } else {
      if (GamePlay_Handler::levelindex == kDemolitionLevel) {
        scene_objects::hide(house.demolish_house, "demolish_house");
      }
      // Car, camera and driving canvas are all hidden before the final scene starts.
      scene_objects::hide(scene_objects::need(house.Player_Car, "Player_Car").object());
      scene_objects::hide(house.Rcc_Camera, "Rcc_Camera");
      scene_objects::hide(house.Rcc_Canvas, "Rcc_Canvas");
      house.Play_Final_Scene();
    }
    // Reached from both branches, so the parking marker goes away whichever ending was chosen.
    scene_objects::hide(other.object());
  }
}

void PlayerCollision::Level_Complete() {
  // The handler is looked up again here because 8 s have passed since the parking contact.
  handler().Level_Completed();
}

void register_player_collision(engine::Registry& r) {
  r.component<PlayerCollision>("PlayerCollision")
      .handler("Level_Complete", &PlayerCollision::Level_Complete);
}
