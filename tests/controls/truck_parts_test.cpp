/*
 * Exercises two truck controls on small objects built by hand: a door posed by two button methods,
 * and a body that follows a slider. The door tests call the methods directly and read the result
 * at once. The slider tests only write the slider's value, so a frame has to run through step()
 * before the body or the pointer is read. Angles are read back between 0 and 360, so a negative
 * pose appears as 360 minus its size.
 */
#include <gtest/gtest.h>

#include "controls/animators/dumper_slider_level3.h"
#include "controls/animators/truck_back_rotate.h"
#include "controls_fixture.h"
#include "platform/ui/slider.h"

namespace {

using engine::Object;

class TruckBackRotateTest : public controls_testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The door starts in the lowered pose: -78 about x is the same angle as the 282 that the test
    // of DownFun expects.
    door = &make_object("BackDoor", {}, {-78.0f, 0.0f, 0.0f});
    up = &make_object("Up_btn");
    down = &make_object("Down_btn");
    // Only the up button is offered at first, matching the lowered door.
    down->set_active(false);
    door_arrow = &make_object("BackDoor_Arrow");
    slider_arrow = &make_object("Slider_Arrow");
    slider_arrow->set_active(false);
    rotate = &door->add_component<TruckBackRotate>();
    rotate->Up_btn = *up;
    rotate->Down_btn = *down;
    rotate->BackDoor_Arrow = *door_arrow;
    rotate->Slider_Arrow = *slider_arrow;
  }
  Object* door = nullptr;
  Object* up = nullptr;
  Object* down = nullptr;
  Object* door_arrow = nullptr;
  Object* slider_arrow = nullptr;
  TruckBackRotate* rotate = nullptr;
};

TEST_F(TruckBackRotateTest, UpSetsItsPoseSwapsButtonsAndHandsTheArrowsOverOnce) {
  rotate->UpFun();
  EXPECT_NEAR(door->local_euler_angles().x, 357.0f, 1e-3f);
  EXPECT_FALSE(up->active_self());
  EXPECT_TRUE(down->active_self());
  EXPECT_FALSE(door_arrow->active_self());
  EXPECT_TRUE(slider_arrow->active_self());
  EXPECT_FALSE(rotate->arrows_pending());

  rotate->slidr_Arrow_Off();
  EXPECT_FALSE(slider_arrow->active_self());
  // Switched back on by hand so that a second handover would show: it would turn this arrow off
  // and the slider's arrow on again.
  door_arrow->set_active(true);
  rotate->UpFun();
  EXPECT_TRUE(door_arrow->active_self()) << "second raise leaves the arrows alone";
  EXPECT_FALSE(slider_arrow->active_self());
}

TEST_F(TruckBackRotateTest, DownSetsItsPoseAndSwapsButtonsButNeverTouchesTheArrows) {
  // A turn on all three axes shows that lowering sets y and z to zero as well, and not just x to
  // -78 (read as 282).
  door->set_local_euler_angles({10.0f, 20.0f, 30.0f});
  rotate->DownFun();
  const engine::Vec3 pose = door->local_euler_angles();
  EXPECT_NEAR(pose.x, 282.0f, 1e-3f);
  EXPECT_NEAR(pose.y, 0.0f, 1e-3f);
  EXPECT_NEAR(pose.z, 0.0f, 1e-3f);
  EXPECT_TRUE(up->active_self());
  EXPECT_FALSE(down->active_self());
  EXPECT_TRUE(door_arrow->active_self());
  EXPECT_FALSE(slider_arrow->active_self());
  EXPECT_TRUE(rotate->arrows_pending());
}

class DumperSliderTest : public controls_testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    slider = &make_object("Slider").add_component<engine::Slider>();
    // The values set in the tests, from -0.5 down to -40, lie inside this range.
    slider->set_min_value(-60.0f);
    slider->set_max_value(0.0f);
    body = &make_object("Dumper", {}, {0.0f, 30.0f, 0.0f});
    finger = &make_object("Finger");
    tilt = &make_object("Controls").add_component<DumperSlider_level3>();
    tilt->mySlider = *slider;
    tilt->dumper = *body;
    tilt->slidr_finger = *finger;
  }
  engine::Slider* slider = nullptr;
  Object* body = nullptr;
  Object* finger = nullptr;
  DumperSlider_level3* tilt = nullptr;
};

TEST_F(DumperSliderTest, TiltsTheBodyToTheSliderValueReplacingItsWholeRotation) {
  slider->set_value(-0.5f);
  step();
  EXPECT_EQ(tilt->temp, -0.5f);
  // The dot product of two unit quaternions is 1 when they describe the same rotation. A leftover
  // yaw of 30 would give about cos(15°) = 0.966 and fail.
  EXPECT_NEAR(glm::dot(body->local_rotation(), engine::quat_from_euler({-0.5f, 0.0f, 0.0f})), 1.0f,
              1e-6f)
      << "the scene's yaw of 30 is gone";
  slider->set_value(-40.0f);
  step();
  EXPECT_NEAR(body->local_euler_angles().x, 320.0f, 1e-3f);
}

TEST_F(DumperSliderTest, PointerGoesAtMinusOneOrBelowOnly) {
  slider->set_value(-0.99f);
  step(3);
  EXPECT_TRUE(finger->active_self());
  EXPECT_EQ(debug_count("123456789"), 0u);
  slider->set_value(-1.0f);
  step();
  EXPECT_FALSE(finger->active_self());
  // Shown again by hand, to tell hiding on each frame from hiding just once.
  finger->set_active(true);
  slider->set_value(-20.0f);
  step(2);
  EXPECT_FALSE(finger->active_self()) << "hidden again on every such frame";
  // One message per frame at or below -1: none from the three frames at -0.99, one at -1 and two
  // at -20.
  EXPECT_EQ(debug_count("123456789"), 3u);
}

}  // namespace
