/*
 * Presses on-screen driving controls and checks the throttle, brake and steering that reach a
 * vehicle. Handlers or direct calls change what the controls hold, and a frame passes that on to
 * the camera's target or, without one, to the first vehicle. A MobileControlSelector decides
 * whether buttons or the wheel steer. Most checks therefore need a step() first, but hiding the
 * controls and selecting a type take effect at once.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "vehicle_fixture.h"

namespace {

using engine::DrivingControls;
using engine::MobileControlSelector;
using engine::Object;
using engine::Vec3;

// Adds a wide ground to the vehicle fixture so that cars can drive for several seconds, and
// helpers to make the controls and press them by handler name.
class DrivingControlsTest : public vehicle_testing::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground(1000.0f);
  }
  // Presses a handler by name, as a button's press list does.
  static void call(engine::Component& target, const std::string& handler, engine::Arg arg = {}) {
    const engine::HandlerInfo* info = target.type()->find_handler(handler);
    // Ends only this helper when the name is unknown; the test that called it is marked failed but
    // carries on.
    ASSERT_NE(info, nullptr) << handler;
    info->call(target, arg);
  }
  DrivingControls& controls(Object* parent = nullptr) {
    Object& canvas = world().create_object("Canvas", parent);
    return canvas.add_component<DrivingControls>();
  }
};

TEST_F(DrivingControlsTest, ButtonsDriveTheDrivingCamerasTarget) {
  // The car that must stay still is created first, so picking the first vehicle in the scene
  // instead of the camera's target would fail the test.
  engine::Vehicle& idle = car("Idle", Vec3(-6.0f, 1.1f, 0.0f));
  engine::Vehicle& driven = car("Driven", Vec3(6.0f, 1.1f, 0.0f));
  Object& camera = world().create_object("Camera");
  camera.add_component<engine::DrivingCamera>().set_target(driven);
  DrivingControls& pad = controls();
  settle();
  call(pad, "GasDown");
  call(pad, "RightDown");
  step(60);
  EXPECT_EQ(driven.throttle(), 1.0f);
  EXPECT_EQ(driven.steer(), 1.0f);  // ramped up within the second
  EXPECT_GT(driven.speed_kmh(), 5.0f);
  EXPECT_EQ(idle.throttle(), 0.0f);
  EXPECT_NEAR(idle.speed_kmh(), 0.0f, 0.3f);
  call(pad, "GasUp");
  call(pad, "RightUp");
  // A further second lets the steering return to exactly 0 after the release, as it took time to
  // build up.
  step(60);
  EXPECT_EQ(driven.throttle(), 0.0f);
  EXPECT_EQ(driven.steer(), 0.0f);
}

// No camera exists here, so the choice falls to the car created first.
TEST_F(DrivingControlsTest, WithoutACameraTargetTheFirstVehicleInTheSceneIsDriven) {
  engine::Vehicle& first = car("First", Vec3(-6.0f, 1.1f, 0.0f));
  engine::Vehicle& second = car("Second", Vec3(6.0f, 1.1f, 0.0f));
  DrivingControls& pad = controls();
  settle();
  pad.gas_down();
  step();
  EXPECT_EQ(pad.vehicle(), &first);
  EXPECT_EQ(first.throttle(), 1.0f);
  EXPECT_EQ(second.throttle(), 0.0f);
}

// The same button has two effects. On a standing car it gives throttle -1 and drives backwards; on
// one rolling forwards it gives brake 1 and throttle 0.
TEST_F(DrivingControlsTest, BrakeSlowsARollingVehicleAndReversesAStandingOne) {
  engine::Vehicle& vehicle = car("Car");
  DrivingControls& pad = controls();
  settle();
  pad.brake_down();
  step(90);
  EXPECT_EQ(vehicle.throttle(), -1.0f);
  EXPECT_LT(vehicle.speed_kmh(), -3.0f);
  pad.brake_up();
  pad.gas_down();
  // Four seconds, since the car is still rolling backwards and has to stop before it can gain
  // speed forwards. The speed check after it guarantees that the next brake press meets a rolling
  // car.
  step(240);
  ASSERT_GT(vehicle.speed_kmh(), 10.0f);
  pad.gas_up();
  pad.brake_down();
  step();
  EXPECT_EQ(vehicle.brake(), 1.0f);
  EXPECT_EQ(vehicle.throttle(), 0.0f);
}

TEST_F(DrivingControlsTest, TheSteeringWheelSteersOnlyWhenSelected) {
  engine::Vehicle& vehicle = car("Car");
  DrivingControls& pad = controls();
  auto& selector = pad.object().add_component<MobileControlSelector>();
  // The angle is kept even while the buttons steer. Once the wheel is selected, the next frame
  // uses it without the angle being set again.
  call(pad, "SetWheelAngle", 135.0f);
  pad.gas_down();
  step();
  EXPECT_EQ(vehicle.steer(), 0.0f);  // touch buttons steer by default
  selector.select(MobileControlSelector::kSteeringWheel);
  EXPECT_EQ(pad.control_type(), DrivingControls::kSteeringWheel);
  step();
  EXPECT_FLOAT_EQ(vehicle.steer(), 0.5f);  // 135 of 270 degrees
  // Beyond the wheel's limit: the angle is held at -270, and -270 / 270 gives full steering of -1.
  pad.set_wheel_angle(-1000.0f);
  step();
  EXPECT_FLOAT_EQ(vehicle.steer(), -1.0f);
  EXPECT_FLOAT_EQ(pad.wheel_angle(), -270.0f);
}

TEST_F(DrivingControlsTest, HidingTheControlsLetsGoOfTheVehicle) {
  engine::Vehicle& vehicle = car("Car");
  DrivingControls& pad = controls();
  pad.gas_down();
  pad.left_down();
  step(30);
  ASSERT_EQ(vehicle.throttle(), 1.0f);
  // No frame is stepped before the checks below, so the release has to happen during deactivation
  // itself. Otherwise the car would keep its last throttle while the controls are hidden.
  pad.object().set_active(false);  // a cinematic hides the driving view
  EXPECT_EQ(vehicle.throttle(), 0.0f);
  EXPECT_EQ(vehicle.steer(), 0.0f);
  pad.object().set_active(true);
  step(30);
  EXPECT_EQ(vehicle.throttle(), 0.0f);  // the buttons were let go as well
}

// With nothing pressed, the controls must not write zeros each frame, or they would wipe out input
// that another driver has set.
TEST_F(DrivingControlsTest, IdleControlsLeaveAVehicleToOtherDrivers) {
  engine::Vehicle& vehicle = car("Car");
  controls();
  vehicle.set_input(0.5f, 0.2f, 0.0f);  // an autopilot, say
  step(10);
  EXPECT_EQ(vehicle.throttle(), 0.5f);
  EXPECT_EQ(vehicle.steer(), 0.2f);
}

TEST_F(DrivingControlsTest, SelectorTakesTouchButtonsOrTheWheelAndRefusesOtherTypes) {
  Object& canvas = world().create_object("Canvas");
  auto& pad = canvas.add_component<DrivingControls>();
  Object& buttons = world().create_object("Buttons", &canvas);
  Object& wheel = world().create_object("Wheel", &canvas);
  Object& switcher = world().create_object("Switch", &canvas);
  auto& selector = switcher.add_component<MobileControlSelector>();
  const engine::ComponentType* type = engine::registry().find("MobileControlSelector");
  type->find_field("touchButtons")->set(selector, engine::Value(engine::Ref<Object>(buttons)));
  type->find_field("steeringWheel")->set(selector, engine::Value(engine::Ref<Object>(wheel)));

  struct Case {
    int type;
    int selected;
    bool buttons_shown;
    bool error;
  };
  // The rows run in order and build on each other. After 2 is selected, 1 is refused and 2 stays;
  // after 0 is selected, -5 is refused and 0 stays. The last row shows that a valid choice still
  // works after a refusal.
  for (const Case c : {Case{2, 2, false, false}, Case{1, 2, false, true}, Case{0, 0, true, false},
                       Case{-5, 0, true, true}, Case{2, 2, false, false}}) {
    SCOPED_TRACE(c.type);
    // The log is not cleared between rows, so the difference tells whether this row alone added an
    // error.
    const std::size_t errors_before = errors();
    call(selector, "SelectControl", c.type);
    EXPECT_EQ(selector.selected(), c.selected);
    EXPECT_EQ(pad.control_type(), c.selected);
    EXPECT_EQ(buttons.active_self(), c.buttons_shown);
    EXPECT_EQ(wheel.active_self(), !c.buttons_shown);
    EXPECT_EQ(errors() - errors_before, c.error ? 1u : 0u);
  }
  EXPECT_TRUE(
      logged("MobileControlSelector on /Canvas/Switch: control type 1 is neither 0 "
             "(touch buttons) nor 2 (steering wheel); kept 2"));
}

// Both the controls and the selector are under an inactive canvas, and no frame is stepped. The
// selection must still reach the controls, so finding them cannot depend on active objects or on
// an update.
TEST_F(DrivingControlsTest, SelectorWorksWhileItsObjectIsHidden) {
  Object& canvas = world().create_object("Canvas");
  auto& pad = canvas.add_component<DrivingControls>();
  canvas.set_active(false);
  Object& switcher = world().create_object("Switch", &canvas);
  auto& selector = switcher.add_component<MobileControlSelector>();
  selector.select(2);
  EXPECT_EQ(selector.selected(), 2);
  EXPECT_EQ(pad.control_type(), 2);
}

}  // namespace
