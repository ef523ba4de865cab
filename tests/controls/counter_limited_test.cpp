/*
 * Checks two hold-to-move controls whose travel is bounded by a counter and not by the angle. The
 * tests set the static flags of the switch classes directly, step frames, then read the counter C
 * and the part's rotation. A frame that moves a part one way changes C by 2 and the angle by 0.4
 * degrees, so a frame count fixes both.
 */
#include <gtest/gtest.h>

#include "controls/hold/bucket_long_press.h"
#include "controls/hold/main_long_press.h"
#include "controls/switches/bucket_controller.h"
#include "controls/switches/main_controller.h"
#include "controls_fixture.h"

namespace {

using controls_testing::angle_delta;
using engine::Object;

class CounterLimitedTest : public controls_testing::ControlsTest {
 protected:
  /// Holds `flag` until the part stops and returns the frames it moved.
  int hold(bool& flag, Object& part) {
    flag = true;
    // The flag stays set through the first still frame, so the count ends at the control's own
    // limit and not at a release.
    const int frames = frames_until_still([&part] { return part.local_euler_angles().x; });
    flag = false;
    return frames;
  }
};

TEST_F(CounterLimitedTest, BoomRaisesSixteenFramesThenFifteenEachWay) {
  Object& boom = make_object("Boom", {}, {10.0f, 0.0f, 0.0f});
  auto& control = boom.add_component<Main_LongPress>();
  bool& up = Main_Controller::isControlMain_1;
  bool& down = Main_Controller::isControlMain_2;

  // C runs from 0.2 to 32.2 in steps of 2: 16 frames, and 16 x 0.4 = 6.4 degrees. Lowering stops
  // at 2.2, one step above the start, so later rounds take 15 frames each way.
  EXPECT_EQ(hold(up, boom), 16);
  EXPECT_NEAR(control.C, 32.2f, 1e-4f);
  EXPECT_NEAR(boom.local_euler_angles().x, 16.4f, 1e-3f) << "6.4 degrees up";

  EXPECT_EQ(hold(down, boom), 15);
  EXPECT_NEAR(control.C, 2.2f, 1e-4f);
  EXPECT_NEAR(boom.local_euler_angles().x, 10.4f, 1e-3f);

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(hold(up, boom), 15);
    EXPECT_NEAR(control.C, 32.2f, 1e-4f);
    EXPECT_EQ(hold(down, boom), 15);
    EXPECT_NEAR(control.C, 2.2f, 1e-4f);
  }
}

TEST_F(CounterLimitedTest, BucketTravels441FramesEachWay) {
  Object& bucket = make_object("Bucket");
  auto& control = bucket.add_component<Bucket_LongPress>();
  bool& curl = Bucket_Controller::isControlBucket_1;
  bool& dump = Bucket_Controller::isControlBucket_2;

  // Track the angle through the turn: 176.4 degrees passes the asin range of x.
  curl = true;
  step(441);
  EXPECT_NEAR(control.C, 882.2f, 1e-2f);
  EXPECT_FALSE(control.raising_allowed());
  const engine::Quat curled = bucket.local_rotation();
  // Five more frames with the flag still set show that the limit holds at 0.2 + 441 x 2 = 882.2.
  step(5);
  EXPECT_EQ(bucket.local_rotation(), curled) << "stopped after 441 frames";
  EXPECT_NEAR(glm::degrees(glm::angle(curled)), 176.4f, 1e-2f);
  curl = false;

  dump = true;
  step(441);
  EXPECT_NEAR(control.C, 0.2f, 1e-2f);
  const engine::Quat dumped = bucket.local_rotation();
  step(5);
  EXPECT_EQ(bucket.local_rotation(), dumped);
  // The delta lets a reading just under 360 count as just under 0.
  EXPECT_NEAR(angle_delta(bucket.local_euler_angles().x, 0.0f), 0.0f, 1e-2f);
  EXPECT_EQ(debug_count("OUT"), 441u);
}

TEST_F(CounterLimitedTest, BothFlagsStepUpAndBackDownEachFrame) {
  Object& bucket = make_object("Bucket", {}, {10.0f, 0.0f, 0.0f});
  auto& control = bucket.add_component<Bucket_LongPress>();
  Bucket_Controller::isControlBucket_1 = true;
  Bucket_Controller::isControlBucket_2 = true;
  step(100);
  // The two halves cancel within a frame, so the angle alone can't tell this from a control that
  // never ran; the log count can.
  EXPECT_EQ(debug_count("OUT"), 100u) << "the lowering half ran on every frame";
  EXPECT_NEAR(control.C, 0.2f, 1e-4f);
  EXPECT_NEAR(bucket.local_euler_angles().x, 10.0f, 1e-3f);
}

TEST_F(CounterLimitedTest, SceneValueOfTheCounterShiftsTheTravel) {
  Object& boom = make_object("Boom");
  auto& control = boom.add_component<Main_LongPress>();
  control.C = 20.2f;  // as a scene sets it before start
  EXPECT_EQ(hold(Main_Controller::isControlMain_1, boom), 6) << "20.2 .. 30.2";
  EXPECT_NEAR(control.C, 32.2f, 1e-4f);
}

TEST_F(CounterLimitedTest, ACounterBeyondBothThresholdsStillStepsOnceThenHolds) {
  Object& boom = make_object("Boom");
  auto& control = boom.add_component<Main_LongPress>();
  control.C = 100.0f;
  // 100 is already past the raising limit, yet one step of 2 gets through before the gate shuts.
  EXPECT_EQ(hold(Main_Controller::isControlMain_1, boom), 1) << "the gate opens at start";
  EXPECT_NEAR(control.C, 102.0f, 1e-4f);
}

}  // namespace
