/*
 * Drives the held-button movers frame by frame and checks where they stop, how far one frame
 * carries them and what they log. Each travel case pairs two static flags with a builder; the
 * fixture builds the part and keeps a reader of its tested value, and the tests raise flags, step
 * frames and compare readings. One rule underlies the expected numbers: the limit is tested on the
 * value before the step, so a part still inside it takes a full step and comes to rest just past
 * it.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/hold/long_press.h"
#include "controls/hold/long_press_rotate.h"
#include "controls/hold/long_press_rotate_crane.h"
#include "controls/hold/long_press_rotate_truck.h"
#include "controls/hold/long_press_updown.h"
#include "controls/hold/r_longpress.h"
#include "controls/switches/controller.h"
#include "controls/switches/r_controller.h"
#include "controls/switches/rotate_controller.h"
#include "controls/switches/rotate_controller_crane.h"
#include "controls/switches/rotate_controller_truck.h"
#include "controls/switches/updown_controller.h"
#include "controls_fixture.h"

namespace {

using controls_testing::angle_delta;
using engine::Object;

constexpr float kSlide = 0.02f;  // metres per frame
constexpr float kTurn = 0.4f;    // degrees per frame

/// One hold-to-move part in a small fixture: which flags drive it, which value
/// its limits test and where flag 1 and flag 2 stop it.
struct TravelCase {
  std::string name;
  bool* flag1;
  bool* flag2;
  float limit1;  // flag 1 carries the value toward this limit
  float limit2;
  // Flag 2 moves the opposite way, so the tests use -sense1 for it. LongPress has -1 because its
  // flag 1 lowers local x.
  float sense1;  // +1 when flag 1 raises the tested value
  float step;
  bool angle;
  // Builds the part under `parent` and returns the reader of its tested value.
  std::function<std::function<float()>(controls_testing::ControlsTest&, Object& parent)> build;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const TravelCase& c, std::ostream* out) {
  *out << c.name;
}

class HoldTravelTest : public controls_testing::ControlsTest,
                       public testing::WithParamInterface<TravelCase> {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Local limits must not depend on where the machine stands.
    Object& parent = make_object("Machine", {3.0f, 1.0f, 2.0f}, {0.0f, 30.0f, 0.0f});
    read = GetParam().build(*this, parent);
  }

  /// How far past `limit` the value lies, in the sense that moves toward it.
  float overshoot(float limit, float sense) const {
    // Positive means past the limit. For flag 1 of LongPress a rest at -0.98 gives -1 * (-0.98 +
    // 0.9745933) = 0.0054; a part short of the limit gives a negative number.
    const float value = read();
    return sense * (GetParam().angle ? angle_delta(value, limit) : value - limit);
  }

  void hold_flag1_to_its_end() {
    *GetParam().flag1 = true;
    // Waits on the reading, not on a frame count, since distances differ: R_Longpress covers 30
    // degrees from 320 to 350, LongPressRotate 90.
    frames_until_still(read);
    *GetParam().flag1 = false;
  }
  void hold_flag2_to_its_end() {
    *GetParam().flag2 = true;
    frames_until_still(read);
    *GetParam().flag2 = false;
  }

  std::function<float()> read;
};

// The lower bound is strict because the last step starts inside the limit and ends beyond it; the
// upper bound is one step plus 0.1 percent for float rounding. LongPressRotate must rest above 180
// and at most about 180.4 under flag 1, then below 3 and no lower than about 2.6 under flag 2.
TEST_P(HoldTravelTest, EachFlagStopsLessThanOneStepPastItsLimit) {
  const TravelCase& c = GetParam();
  hold_flag1_to_its_end();
  EXPECT_GT(overshoot(c.limit1, c.sense1), 0.0f);
  EXPECT_LE(overshoot(c.limit1, c.sense1), c.step * 1.001f);

  hold_flag2_to_its_end();
  EXPECT_GT(overshoot(c.limit2, -c.sense1), 0.0f);
  EXPECT_LE(overshoot(c.limit2, -c.sense1), c.step * 1.001f);

  hold_flag1_to_its_end();
  EXPECT_GT(overshoot(c.limit1, c.sense1), 0.0f) << "travels back to the flag 1 end";
}

// Each flag is tested against its own limit only. Held past it, flag 1 must leave the reading
// exactly as it was, hence EXPECT_EQ; flag 2 then takes one ordinary step back, -0.4 degrees for
// LongPressRotate.
TEST_P(HoldTravelTest, AFlagBeyondItsLimitMovesNothingWhileTheOtherMovesBack) {
  const TravelCase& c = GetParam();
  hold_flag1_to_its_end();
  const float end = read();
  *c.flag1 = true;
  step(10);
  EXPECT_EQ(read(), end);
  *c.flag1 = false;

  *c.flag2 = true;
  step();
  const float moved = c.angle ? angle_delta(read(), end) : read() - end;
  EXPECT_NEAR(moved, -c.sense1 * c.step, c.step * 0.01f);
}

// Alone, either flag would shift the part by 20 steps, which is 0.4 units or 8 degrees, so a drift
// below a hundredth of a step means the two moves undo each other. The starting poses leave enough
// room that neither limit cuts in.
TEST_P(HoldTravelTest, BothFlagsInsideBothLimitsCancelOut) {
  const TravelCase& c = GetParam();
  const float start = read();
  *c.flag1 = true;
  *c.flag2 = true;
  step(20);
  const float drift = c.angle ? angle_delta(read(), start) : read() - start;
  EXPECT_NEAR(drift, 0.0f, c.step * 0.01f);
}

// Every builder starts its part between the two limits, and its reader measures what the mover
// itself tests. LongPress, LongPressUpdown and R_Longpress sit on the part they move; the other
// three sit on a separate object and reach the part through A25.
std::vector<TravelCase> travel_cases() {
  std::vector<TravelCase> cases;
  cases.push_back({"LongPress", &controller::isControl_1, &controller::isControl_2, -0.9745933f,
                   0.64f, -1.0f, kSlide, false,
                   [](controls_testing::ControlsTest& t, Object& parent) {
                     // Own x along the parent's -x, so flag 1 lowers local x.
                     Object& part = t.make_object("Slider", {}, {0.0f, 180.0f, 0.0f}, &parent);
                     part.add_component<LongPress>();
                     // Capturing the reference by reference binds to the Object, not to the local
                     // name, so the reader stays usable after the builder returns.
                     return std::function<float()>([&part] { return part.local_position().x; });
                   }});
  cases.push_back({"LongPressUpdown", &UpdownController::isControlUpdown_1,
                   &UpdownController::isControlUpdown_2, -1.6f, -5.0f, 1.0f, kSlide, false,
                   [](controls_testing::ControlsTest& t, Object& parent) {
                     Object& part = t.make_object("Hook", {0.0f, 0.0f, -3.0f}, {}, &parent);
                     part.add_component<LongPressUpdown>();
                     return std::function<float()>([&part] { return part.local_position().z; });
                   }});
  cases.push_back({"LongPressRotate", &RotateController::isControlRotate_1,
                   &RotateController::isControlRotate_2, 180.0f, 3.0f, 1.0f, kTurn, true,
                   [](controls_testing::ControlsTest& t, Object& parent) {
                     Object& turret = t.make_object("Turret", {}, {0.0f, 90.0f, 0.0f}, &parent);
                     auto& control = t.make_object("Controls").add_component<LongPressRotate>();
                     control.A25 = turret;
                     return std::function<float()>(
                         [&turret] { return turret.local_euler_angles().y; });
                   }});
  cases.push_back({"R_Longpress", &R_Controller::isControlRotate_R_1,
                   &R_Controller::isControlRotate_R_2, 350.0f, 285.0f, 1.0f, kTurn, true,
                   [](controls_testing::ControlsTest& t, Object& parent) {
                     Object& jib = t.make_object("Jib", {}, {320.0f, 0.0f, 0.0f}, &parent);
                     jib.add_component<R_Longpress>();
                     // World pitch, because R_Longpress compares that with its limits. The parent
                     // is only yawed, so here it equals the local pitch.
                     return std::function<float()>([&jib] { return jib.euler_angles().x; });
                   }});
  cases.push_back({"LongPressRotate_Crane", &RotateController_Crane::isControlRotate_1_Crane,
                   &RotateController_Crane::isControlRotate_2_Crane, 43.0f, 3.0f, 1.0f, kTurn, true,
                   [](controls_testing::ControlsTest& t, Object& parent) {
                     Object& boom = t.make_object("Boom", {}, {20.0f, 0.0f, 0.0f}, &parent);
                     t.make_object("Controls").add_component<LongPressRotate_Crane>().A25 = boom;
                     return std::function<float()>([&boom] { return boom.local_euler_angles().x; });
                   }});
  cases.push_back({"LongPressRotate_Truck", &RotateController_Truck::isControlRotate_1_Truck,
                   &RotateController_Truck::isControlRotate_2_Truck, 357.0f, 314.0f, 1.0f, kTurn,
                   true, [](controls_testing::ControlsTest& t, Object& parent) {
                     Object& body = t.make_object("Body", {}, {330.0f, 0.0f, 0.0f}, &parent);
                     t.make_object("Controls").add_component<LongPressRotate_Truck>().A25 = body;
                     return std::function<float()>([&body] { return body.local_euler_angles().x; });
                   }});
  return cases;
}

// The cases are listed while tests are registered, before any fixture exists, so they carry
// builders and not objects. GoogleTest needs the names to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryPart, HoldTravelTest, testing::ValuesIn(travel_cases()),
                         [](const auto& p) { return p.param.name; });

/// A position-limited part one frame away from a limit.
struct EdgeCase {
  const char* name;
  bool updown;  // LongPressUpdown (own z) rather than LongPress (own x, turned)
  bool flag1;
  float start;
  // One 0.02 step from start: -0.9645933 - 0.02 = -0.9845933, which is beyond -0.9745933, so the
  // next frame moves nothing.
  float end;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.name;
}

class HoldLimitEdgeTest : public controls_testing::ControlsTest,
                          public testing::WithParamInterface<EdgeCase> {};

// Shows that the limit is inclusive: a part exactly on it still moves once, and so does one half a
// step inside. A count of two would mean the stop came a step late.
TEST_P(HoldLimitEdgeTest, OneMoreStepFromTheLimitOrJustInsideIt) {
  const EdgeCase& c = GetParam();
  Object& part = c.updown ? make_object("Hook", {0.0f, 0.0f, c.start})
                          : make_object("Slider", {c.start, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f});
  std::function<float()> read;
  if (c.updown) {
    part.add_component<LongPressUpdown>();
    (c.flag1 ? UpdownController::isControlUpdown_1 : UpdownController::isControlUpdown_2) = true;
    read = [&part] { return part.local_position().z; };
  } else {
    part.add_component<LongPress>();
    (c.flag1 ? controller::isControl_1 : controller::isControl_2) = true;
    read = [&part] { return part.local_position().x; };
  }
  EXPECT_EQ(frames_until_still(read), 1);
  EXPECT_NEAR(read(), c.end, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    PositionLimits, HoldLimitEdgeTest,
    testing::Values(EdgeCase{"SlideFlag1AtLimit", false, true, -0.9745933f, -0.9945933f},
                    EdgeCase{"SlideFlag1JustInside", false, true, -0.9645933f, -0.9845933f},
                    EdgeCase{"SlideFlag2AtLimit", false, false, 0.64f, 0.66f},
                    EdgeCase{"SlideFlag2JustInside", false, false, 0.63f, 0.65f},
                    EdgeCase{"UpdownFlag1AtLimit", true, true, -1.6f, -1.58f},
                    EdgeCase{"UpdownFlag1JustInside", true, true, -1.61f, -1.59f},
                    EdgeCase{"UpdownFlag2AtLimit", true, false, -5.0f, -5.02f},
                    EdgeCase{"UpdownFlag2JustInside", true, false, -4.99f, -5.01f}),
    [](const auto& p) { return std::string(p.param.name); });

class HoldStepTest : public controls_testing::ControlsTest {};

// One component runs at two frame lengths: 30 frames of 0.4 add 12 degrees and 60 add 24, although
// each run lasts one second. The end, 41 degrees, stays below the limit of 43, so no step is lost.
TEST_F(HoldStepTest, StepsArePerFrameSoTheFrameRateSetsTheSpeed) {
  Object& boom = make_object("Boom", {}, {5.0f, 0.0f, 0.0f});
  make_object("Controls").add_component<LongPressRotate_Crane>().A25 = boom;
  RotateController_Crane::isControlRotate_1_Crane = true;
  step(30, 1.0f / 30.0f);
  EXPECT_NEAR(boom.local_euler_angles().x, 5.0f + 12.0f, 1e-3f) << "one second at 30 fps";
  step(60, 1.0f / 60.0f);
  EXPECT_NEAR(boom.local_euler_angles().x, 17.0f + 24.0f, 1e-3f) << "one second at 60 fps";
}

// Each step logs the number of its flag. The body goes from 330 to 331.2 and back to 330.4, inside
// 314 to 357, so all five steps are taken.
TEST_F(HoldStepTest, TruckLogsEachStepWithItsSense) {
  Object& body = make_object("Body", {}, {330.0f, 0.0f, 0.0f});
  make_object("Controls").add_component<LongPressRotate_Truck>().A25 = body;
  RotateController_Truck::isControlRotate_1_Truck = true;
  step(3);
  RotateController_Truck::isControlRotate_1_Truck = false;
  RotateController_Truck::isControlRotate_2_Truck = true;
  step(2);
  EXPECT_EQ(debug_count("1"), 3u);
  EXPECT_EQ(debug_count("2"), 2u);
}

// 357.5 is already beyond flag 1's limit of 357. The flag is held but no step is taken, so logging
// has to depend on the step and not on the flag.
TEST_F(HoldStepTest, TruckLogsNothingOnceAtItsLimit) {
  Object& body = make_object("Body", {}, {357.5f, 0.0f, 0.0f});
  make_object("Controls").add_component<LongPressRotate_Truck>().A25 = body;
  RotateController_Truck::isControlRotate_1_Truck = true;
  step(5);
  EXPECT_EQ(debug_count("1"), 0u);
}

// A pitched parent uses up part of the local range: world 350 is local 350 under the level parent
// but local 330 under the pitched one. Both jibs obey the same static flag, and 200 frames allow
// 80 degrees where they need 50 and 30.
TEST_F(HoldStepTest, WorldPitchLimitsMoveWithTheParent) {
  // A jib at local pitch 300 under a level parent and under one pitched by 20.
  Object& level = make_object("Level");
  Object& pitched = make_object("Pitched", {}, {20.0f, 0.0f, 0.0f});
  Object& a = make_object("JibA", {}, {300.0f, 0.0f, 0.0f}, &level);
  Object& b = make_object("JibB", {}, {300.0f, 0.0f, 0.0f}, &pitched);
  a.add_component<R_Longpress>();
  b.add_component<R_Longpress>();
  R_Controller::isControlRotate_R_1 = true;
  step(200);
  EXPECT_GT(a.local_euler_angles().x, 350.0f);
  EXPECT_LE(a.local_euler_angles().x, 350.4f + 1e-3f);
  EXPECT_GT(b.local_euler_angles().x, 330.0f) << "the parent's 20 degrees count";
  EXPECT_LE(b.local_euler_angles().x, 330.4f + 1e-3f);
  EXPECT_GT(b.euler_angles().x, 350.0f);
}

}  // namespace
