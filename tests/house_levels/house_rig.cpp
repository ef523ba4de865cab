/*
 * Builds a GamePlay_Handler together with the objects it switches, for tests that load no scene
 * data. Three small helpers make the inactive objects, the quiet sounds and the text labels, and
 * make_handler connects them to the handler's fields. The world owns everything created here, so
 * the returned reference lasts only as long as the handler's object does.
 */
#include "house_rig.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "platform/vehicle/showcase_orbit.h"

namespace house_tests {

namespace {

// Starting inactive lets a test conclude, when it finds the object active, that the code under
// test switched it on.
engine::Object& hidden(engine::World& world, const std::string& name) {
  engine::Object& object = world.create_object(name);
  object.set_active(false);
  return object;
}

engine::Ref<engine::AudioSource> sound(engine::World& world, const std::string& name) {
  engine::Object& object = world.create_object(name);
  object.set_active(false);  // so that it is silent until played
  auto& source = object.add_component<engine::AudioSource>();
  // Has to come before the object is activated again, or activation would start the sound and the
  // tests' play counts would be off.
  source.set_play_on_awake(false);
  object.set_active(true);
  return &source;
}

engine::Ref<engine::Text> label(engine::World& world, const std::string& name) {
  return &world.create_object(name).add_component<engine::Text>();
}

}  // namespace

GamePlay_Handler& make_handler(engine::World& world) {
  auto& house = world.create_object("House_Handler").add_component<GamePlay_Handler>();
  engine::Object& camera = hidden(world, "Driving_Camera");
  camera.add_component<engine::DrivingCamera>();
  camera.add_component<engine::CameraFollow>();
  // The orbit starts disabled while the other two camera components stay enabled, so they can be
  // told apart once the camera object is activated.
  camera.add_component<engine::ShowcaseOrbit>().set_enabled(false);
  engine::Object& canvas = hidden(world, "Driving_Controls");
  canvas.add_component<engine::DrivingControls>();
  canvas.add_component<engine::MobileControlSelector>();
  house.Rcc_Camera = &camera;
  house.Rcc_Canvas = &canvas;
  house.Player_Human = &hidden(world, "Player");
  house.Player_Canvas = &hidden(world, "Player_Controls");
  house.demolish_house = &world.create_object("Old_House");
  // These are prefixes, not full paths. The handler adds a name and the level index plus one, so
  // index 2 looks for house/Cutscene3, and one prefix can serve all three fields.
  house.Cutscene = "house/";
  house.Levels = "house/";
  house.FinalCutscene = "house/";
  house.LevelComplete_Panel = &hidden(world, "LevelComplete_Panel");
  house.Pause_Panel = &hidden(world, "Pause_Panel");
  house.Fail_Panel = &hidden(world, "Fail_Panel");
  house.Statement_Panel = &hidden(world, "Statement_Panel");
  // One text for each house level, index 0 to 4.
  house.Statements = {"Objective 1.", "Objective 2.", "Objective 3.", "Objective 4.",
                      "Objective 5."};
  house.Objectivetxt = label(world, "Objective_Text");
  house.Bonustxt = label(world, "Bonus_Label");
  house.m_timerLabel = label(world, "Timer_Label");
  house.checkpoint_sound = sound(world, "Checkpoint_Sound");
  house.complete_sound = sound(world, "Complete_Sound");
  house.horn = sound(world, "Horn");
  return house;
}

}  // namespace house_tests
