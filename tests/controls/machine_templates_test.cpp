/*
 * Places the backhoe, crane, dump truck and excavator templates in a world and works them through
 * their ControlPanel, so the bindings in the content and the control components are tested
 * together. Most checks come from one table: a row names a button, the part it drives, a function
 * that reads one number off that part and the range where the number must end. The other tests
 * cover the buttons' handler bindings, the truck's click and slider controls and the crane's
 * hints. Each test also requires that the error count has not grown since setup.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/hold/bucket_long_press.h"
#include "controls/hold/main_long_press.h"
#include "controls_fixture.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/media/animator.h"
#include "platform/prefs/preferences.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"

namespace {

using controls_testing::angle_delta;
using engine::Object;

using Reader = std::function<float(Object& part)>;

float local_x(Object& o) {
  return o.local_position().x;
}
float local_z(Object& o) {
  return o.local_position().z;
}
float pitch(Object& o) {
  return o.local_euler_angles().x;
}
float yaw(Object& o) {
  return o.local_euler_angles().y;
}
float roll(Object& o) {
  return o.local_euler_angles().z;
}
// Measured in the world, so it includes the turn of the parents, unlike the readers above. The
// crane's jib rows use it.
float world_pitch(Object& o) {
  return o.euler_angles().x;
}
float main_counter(Object& o) {
  return o.get_component<Main_LongPress>()->C;
}
float bucket_counter(Object& o) {
  return o.get_component<Bucket_LongPress>()->C;
}

/// Holding one control button of a machine template: where the part it
/// drives ends up, as [low, high] (angles are compared on the circle).
struct HoldCase {
  // Doubles as the last part of the generated test name, so it must be unique in the table and
  // hold only letters, digits and underscores.
  std::string name;
  const char* machine;
  const char* button;  // under the template root's ControlPanel
  const char* part;    // path below the template root
  Reader read;
  bool angle;
  // Both ends count as inside. Equal low and high demand that the part lands on that one value,
  // give or take the tolerance.
  float low;
  float high;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const HoldCase& c, std::ostream* out) {
  *out << c.name;
}

class MachineTemplateTest : public controls_testing::ControlsTest {
 protected:
  // The error count is taken last, after the content source is set, so whatever setup itself
  // reports is not held against the test.
  void SetUp() override {
    ControlsTest::SetUp();
    world().scenes().set_source(
        std::make_unique<engine::ContentSceneSource>(ROADWORKS_SOURCE_DIR "/content"));
    // The build order is read with the source; only the templates concern us.
    errors_before_ = errors();
  }

  std::size_t new_errors() const { return errors() - errors_before_; }

  // Places the machine off the origin and turned by 90 degrees, so its local and world poses
  // differ and a mix-up of the two can show in the readings.
  Object& place(const char* machine) {
    Object* root = world().scenes().instantiate_template(std::string("machines/") + machine,
                                                         {10.0f, 0.0f, -4.0f},
                                                         engine::quat_from_euler({0, 90, 0}));
    EXPECT_NE(root, nullptr) << machine;
    // Some panels wait hidden for the level director; show them as it would.
    if (Object* panel = root->find("ControlPanel")) {
      panel->set_active(true);
    }
    return *root;
  }

 private:
  std::size_t errors_before_ = 0;
};

class HoldButtonTest : public MachineTemplateTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(HoldButtonTest, HoldingTheButtonMovesThePartToItsEndAndReleaseStopsIt) {
  const HoldCase& c = GetParam();
  Object& root = place(c.machine);
  Object* button_object = root.find(std::string("ControlPanel/") + c.button);
  Object* part = root.find(c.part);
  ASSERT_NE(button_object, nullptr) << c.button;
  ASSERT_NE(part, nullptr) << c.part;
  auto* button = button_object->get_component<engine::Button>();
  ASSERT_NE(button, nullptr);
  step();
  const float start = c.read(*part);

  button->press();
  // 900 frames are 15 seconds at 60 frames per second. The crane's swing to the left needs about
  // 425 of them, from 10 to 180 degrees at 0.4 a frame, so the part has time to reach its limit
  // and rest there.
  step(900);
  const float end = c.read(*part);
  // A part that already rests at the end its button drives to would fail here, so a row needs a
  // button with some travel left.
  EXPECT_NE(end, start) << "the part moved";
  if (c.angle) {
    // The delta is signed, so the two checks bound the angle from both sides: 180.2 in the range
    // 180 to 180.4 gives 0.2 and -0.2.
    EXPECT_GE(angle_delta(end, c.low), -1e-3f) << end;
    EXPECT_LE(angle_delta(end, c.high), 1e-3f) << end;
  } else {
    EXPECT_GE(end, c.low - 1e-5f);
    EXPECT_LE(end, c.high + 1e-5f);
  }
  EXPECT_EQ(button_object->get_component<engine::Animator>()->state(), "Press");

  button->release();
  step(10);
  // Compared exactly: ten more frames must not add even a tiny drift.
  EXPECT_EQ(c.read(*part), end) << "stops on release";
  EXPECT_EQ(button_object->get_component<engine::Animator>()->state(), "Release");
  EXPECT_EQ(new_errors(), 0u);
}

std::vector<HoldCase> hold_cases() {
  // Travel of one frame for a slide, and below it for a turn in degrees. Rows add it on the outer
  // side of a limit, as in 180 to 180.4, because the part may overshoot by one step but must not
  // stop short.
  constexpr float kSlidePerFrame = 0.02f;
  constexpr float kTurnPerFrame = 0.4f;
  // A control that clamps to its limit has equal low and high, while a skipped step leaves a gap:
  // the front arm moves 20 / 60, a third of a degree, per frame, so it may stop anywhere from
  // 39.67 to 40.
  return {
      // Backhoe, motion codes: clamped ends, or one skipped step short of them.
      {"BackhoeFrontArmUp", "backhoe", "FrontArmUp", "Chassis/FrontArmMount/FrontArm", roll, true,
       40.0f - 20.0f / 60.0f, 40.0f},
      {"BackhoeFrontArmDown", "backhoe", "FrontArmDown", "Chassis/FrontArmMount/FrontArm", roll,
       true, 0.0f, 20.0f / 60.0f},
      {"BackhoeFrontBucketTiltUp", "backhoe", "FrontBucketTiltUp",
       "Chassis/FrontArmMount/FrontArm/FrontBucket", roll, true, 39.5f, 40.0f},
      {"BackhoeFrontBucketTiltDown", "backhoe", "FrontBucketTiltDown",
       "Chassis/FrontArmMount/FrontArm/FrontBucket", roll, true, -40.0f, -39.5f},
      {"BackhoeFrontBucketOpen", "backhoe", "FrontBucketOpen",
       "Chassis/FrontArmMount/FrontArm/FrontBucket/FrontBucketJaw", roll, true, 60.0f, 60.0f},
      {"BackhoeFrontBucketClose", "backhoe", "FrontBucketClose",
       "Chassis/FrontArmMount/FrontArm/FrontBucket/FrontBucketJaw", roll, true, 0.0f, 0.0f},
      {"BackhoeBoomUp", "backhoe", "BoomUp", "Chassis/Swing/Boom", pitch, true, 290.0f, 290.0f},
      {"BackhoeBoomDown", "backhoe", "BoomDown", "Chassis/Swing/Boom", pitch, true, 350.0f, 350.0f},
      {"BackhoeSwingLeft", "backhoe", "SwingLeft", "Chassis/Swing", yaw, true, 260.0f, 260.0f},
      {"BackhoeSwingRight", "backhoe", "SwingRight", "Chassis/Swing", yaw, true, 100.0f, 100.0f},
      {"BackhoeBucketCurl", "backhoe", "BucketCurl", "Chassis/Swing/Boom/Stick/Bucket", pitch, true,
       355.0f, 355.0f},
      {"BackhoeBucketDump", "backhoe", "BucketDump", "Chassis/Swing/Boom/Stick/Bucket", pitch, true,
       280.0f, 280.0f},
      {"BackhoeStickOut", "backhoe", "StickOut", "Chassis/Swing/Boom/Stick", local_z, false, 2.5f,
       2.5f},
      {"BackhoeStickIn", "backhoe", "StickIn", "Chassis/Swing/Boom/Stick", local_z, false, 1.5f,
       1.5f},
      // Crane: hold-to-move, one step past each limit at most.
      {"CraneSwingLeft", "crane", "SwingLeft", "CraneBase/Turret", yaw, true, 180.0f,
       180.0f + kTurnPerFrame},
      {"CraneSwingRight", "crane", "SwingRight", "CraneBase/Turret", yaw, true,
       3.0f - kTurnPerFrame, 3.0f},
      {"CraneJibLower", "crane", "JibLower", "CraneBase/Turret/Jib", world_pitch, true, 350.0f,
       350.0f + kTurnPerFrame},
      {"CraneJibRaise", "crane", "JibRaise", "CraneBase/Turret/Jib", world_pitch, true,
       285.0f - kTurnPerFrame, 285.0f},
      {"CraneHookUp", "crane", "HookUp", "CraneBase/Turret/Jib/HookRig/Hook", local_z, false, -1.6f,
       -1.6f + kSlidePerFrame},
      {"CraneHookDown", "crane", "HookDown", "CraneBase/Turret/Jib/HookRig/Hook", local_z, false,
       -5.0f - kSlidePerFrame, -5.0f},
      {"CraneBreakerTiltIn", "crane", "BreakerTiltIn", "CraneBase/Turret/Jib/HookRig/Hook/Breaker",
       pitch, true, 43.0f, 43.0f + kTurnPerFrame},
      {"CraneBreakerTiltOut", "crane", "BreakerTiltOut",
       "CraneBase/Turret/Jib/HookRig/Hook/Breaker", pitch, true, 3.0f - kTurnPerFrame, 3.0f},
      // Dump truck: the hoist frame between 314 and 357.
      {"TruckHoistRaise", "dump_truck", "HoistRaise", "Chassis/Hoist", pitch, true,
       314.0f - kTurnPerFrame, 314.0f},
      // Excavator: counters for boom and bucket, a slide for the arm.
      {"ExcavatorBoomRaise", "excavator", "BoomRaise", "Upper/Boom", main_counter, false, 32.2f,
       32.2f},
      {"ExcavatorBoomLower", "excavator", "BoomLower", "Upper/Boom", main_counter, false, -1.8f,
       -1.8f},
      {"ExcavatorBucketCurl", "excavator", "BucketCurl", "Upper/Boom/Arm/Bucket", bucket_counter,
       false, 882.19f, 882.21f},
      {"ExcavatorArmIn", "excavator", "ArmIn", "Upper/Boom/Arm", local_x, false,
       -0.9745933f - kSlidePerFrame, -0.9745933f},
      {"ExcavatorArmOut", "excavator", "ArmOut", "Upper/Boom/Arm", local_x, false, 0.64f,
       0.64f + kSlidePerFrame},
  };
}

INSTANTIATE_TEST_SUITE_P(EveryControl, HoldButtonTest, testing::ValuesIn(hold_cases()),
                         [](const auto& p) { return p.param.name; });

// Reads the handler lists through the registry instead of calling them, so a button left unbound
// in a template is found without moving anything.
TEST_F(MachineTemplateTest, EveryButtonIsBoundForPressAndReleaseOrForClick) {
  const auto* type = engine::registry().find("Button");
  ASSERT_NE(type, nullptr);
  const auto bindings = [&](engine::Button& button, const char* field) {
    return type->find_field(field)->get(button).get_if<engine::Value::List>()->size();
  };
  for (const char* machine : {"backhoe", "crane", "dump_truck", "excavator"}) {
    SCOPED_TRACE(machine);
    Object& root = place(machine);
    std::vector<engine::Button*> buttons;
    root.get_components_in_children(buttons, true);
    EXPECT_FALSE(buttons.empty());
    for (engine::Button* button : buttons) {
      SCOPED_TRACE(button->object().path());
      // A press handler demands a release handler and forbids a click handler; without one, the
      // reverse holds. A button with no handlers at all gives false for both hold and click, and
      // fails the last check.
      const bool hold = bindings(*button, "onPress") > 0;
      EXPECT_EQ(hold, bindings(*button, "onRelease") > 0);
      EXPECT_NE(hold, bindings(*button, "onClick") > 0);
    }
  }
  EXPECT_EQ(new_errors(), 0u);
}

// The hints lead from one control to the next: after the click on the door its arrow is hidden and
// the slider's arrow shows, and moving the slider hides that one too.
TEST_F(MachineTemplateTest, TruckDoorButtonsAndSliderDriveTheBodyAndTheHints) {
  Object& root = place("dump_truck");
  step();
  Object& door = *root.find("Chassis/Hoist/DumpBody/BackDoor");
  Object& up = *root.find("ControlPanel/DoorUp");
  Object& down = *root.find("ControlPanel/DoorDown");
  Object& door_arrow = *root.find("ControlPanel/Hints/BackDoor_Arrow");
  Object& slider_arrow = *root.find("ControlPanel/Hints/Slider_Arrow");
  EXPECT_TRUE(up.active_self());
  EXPECT_FALSE(down.active_self());
  up.get_component<engine::Button>()->click();
  // No frame has been stepped since the click, so the handler must turn the door at once.
  EXPECT_NEAR(door.local_euler_angles().x, 357.0f, 1e-3f);
  EXPECT_TRUE(down.active_self());
  EXPECT_FALSE(door_arrow.active_self());
  EXPECT_TRUE(slider_arrow.active_self());

  root.find("ControlPanel/DumpSlider")->get_component<engine::Slider>()->set_value(-30.0f);
  step();
  // The slider value of -30 reads back as 330, the same angle one full turn up.
  EXPECT_NEAR(root.find("Chassis/Hoist/DumpBody")->local_euler_angles().x, 330.0f, 1e-3f);
  EXPECT_FALSE(slider_arrow.active_self());
  EXPECT_EQ(new_errors(), 0u);
}

// The level is set in the preferences, the GameManager and level_in_play before the crane is
// placed, so its hints find level 1 on their first frame.
TEST_F(MachineTemplateTest, CraneHintsFollowTheSwingInLevelOne) {
  world().service<engine::Preferences>().set_int(progress_keys::level, 1);
  Object& director = make_object("Director");
  director.set_active(false);  // only its level number is needed
  auto& manager = director.add_component<GameManager>();
  manager.levelno = 1;
  GameManager::_inst = manager;
  level_in_play::set(manager.handle(), manager.levelno);

  Object& root = place("crane");
  step();
  Object& f1 = *root.find("ControlPanel/Hints/F1");
  Object& f2 = *root.find("ControlPanel/Hints/F2");
  EXPECT_TRUE(f1.active_self()) << "shown at start in level 1";
  EXPECT_FALSE(f2.active_self());

  auto* swing = root.find("ControlPanel/SwingLeft")->get_component<engine::Button>();
  swing->press();
  step(200);  // from 10 degrees past 65
  swing->release();
  EXPECT_FALSE(f1.active_self());
  EXPECT_TRUE(f2.active_self());
  EXPECT_EQ(new_errors(), 0u);
}

}  // namespace
