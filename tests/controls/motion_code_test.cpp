/*
 * Tests controls in which a button handler writes one number into the static
 * PointersController::counter and the animators read it each frame to decide whether to move.
 * Codes 1 to 4 drive RotatePos1C, 5 to 10 RotatePos1A, 11 and 12 RotatePosZ, and 13 and 14
 * MovePosA, while 0 moves nothing. Because the code is shared, a new press replaces the old one
 * and a release stops whatever is moving. The tests build parts and animators, call handlers by
 * name, step a known number of frames and compare the result with a sum worked out by hand.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/motion_code/move_pos_a.h"
#include "controls/motion_code/pointers_controller.h"
#include "controls/motion_code/rotate_pos_1a.h"
#include "controls/motion_code/rotate_pos_1c.h"
#include "controls/motion_code/rotate_pos_z.h"
#include "controls_fixture.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/ui/button.h"

namespace {

using engine::Component;
using engine::HandlerCall;
using engine::Object;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
// Frames of 1/64 s at 64 degrees per second step by exactly one degree.
constexpr float kDt64 = 1.0f / 64.0f;

class MotionCodeTest : public controls_testing::ControlsTest {
 protected:
  // Creates the controller on first use and runs a frame for it, so its start cannot wipe a code
  // pressed afterwards. Animators made earlier get that frame too, with code 0, and do not move in
  // it.
  PointersController& pointers() {
    if (pointers_ == nullptr) {
      pointers_ = &make_object("Pointers").add_component<PointersController>();
      step();  // its start clears the code
    }
    return *pointers_;
  }
  // Calls the handler by name through a HandlerCall, as a button binding does. The extra
  // parentheses keep the commas inside the braces from splitting the macro's argument.
  void press(const char* handler) {
    EXPECT_TRUE((HandlerCall{engine::Ref<Component>(pointers()), handler, {}}.invoke()));
  }

  // The animator sits on an object of its own and turns the part through target. The limits may
  // come in either order, and the default speed of 30 gives 0.5 degrees per frame at 60 frames per
  // second.
  RotatePos1A& rotate_1a(Object& part, RotatePos1A::RotAxis axis, float min_value, float max_value,
                         float speed = 30.0f) {
    auto& animator = make_object("Animator1A").add_component<RotatePos1A>();
    animator.target = part;
    animator.myRotAxis = axis;
    animator.minValue = min_value;
    animator.maxValue = max_value;
    animator.speed = speed;
    return animator;
  }

  PointersController* pointers_ = nullptr;
};

TEST_F(MotionCodeTest, EachHandlerStoresItsCodeAndStartResetsIt) {
  PointersController::counter = 9;  // left over from an earlier scene
  pointers();
  EXPECT_EQ(PointersController::counter, 0);
  const char* handlers[] = {"stopPostion",
                            "frontBucketUpContinue",
                            "frontBucketDownContinue",
                            "frontBucketUpTiltContinue",
                            "frontBucketDownTiltContinue",
                            "frontBucketOpen",
                            "frontBucketClose",
                            "ExcivatorOpen",
                            "ExcivatorClose",
                            "ExcivatorOpen1",
                            "ExcivatorClose1",
                            "ExcivatorOpen2",
                            "ExcivatorClose2",
                            "ExcivatorOpen3",
                            "ExcivatorClose3"};
  for (int code = 14; code >= 0; --code) {
    press(handlers[code]);
    EXPECT_EQ(PointersController::counter, code) << handlers[code];
  }
  const auto* type = engine::registry().find("PointersController");
  ASSERT_NE(type, nullptr);
  press("ExcivatorOpen2");
  EXPECT_EQ(*type->find_static("counter")->get().get_if<std::int64_t>(), 11);
}

TEST_F(MotionCodeTest, ASecondButtonReplacesTheMotionAndEitherReleaseStopsAll) {
  Object& bucket = make_object("Bucket", {}, {0.0f, 0.0f, 10.0f});
  Object& arm = make_object("Arm", {}, {10.0f, 0.0f, 0.0f});
  auto& open = rotate_1a(bucket, RotatePos1A::RotAxis::ZAxis, 0.0f, 90.0f);
  auto& lift = rotate_1a(arm, RotatePos1A::RotAxis::XAxis, 0.0f, 60.0f);
  // Binds a button through its registry fields: the given handler on press and stopPostion on
  // release, both aimed at the one controller.
  const auto button = [&](const char* handler) -> engine::Button& {
    auto& b = make_object(handler).add_component<engine::Button>();
    const auto* type = engine::registry().find("Button");
    const auto bind = [&](const char* method) {
      return engine::FieldTraits<std::vector<HandlerCall>>::to_value(
          {HandlerCall{engine::Ref<Component>(pointers()), method, {}}});
    };
    type->find_field("onPress")->set(b, bind(handler));
    type->find_field("onRelease")->set(b, bind("stopPostion"));
    return b;
  };
  engine::Button& open_button = button("frontBucketOpen");
  engine::Button& lift_button = button("ExcivatorOpen");
  step();

  open_button.press();
  step(2);
  EXPECT_NEAR(open.rotation().z, 11.0f, 1e-4f);
  lift_button.press();  // while the first is still held
  step(2);
  EXPECT_NEAR(open.rotation().z, 11.0f, 1e-4f) << "replaced";
  EXPECT_NEAR(lift.rotation().x, 11.0f, 1e-4f);
  // The release stores 0 without regard to which button it belongs to or which one is still held.
  open_button.release();
  EXPECT_EQ(PointersController::counter, 0);
  step(2);
  EXPECT_NEAR(lift.rotation().x, 11.0f, 1e-4f) << "stopped though its button is held";
}

struct AxisCase {
  const char* name;
  RotatePos1A::RotAxis axis;
  const char* handler;
  Vec3 expected;  // after 4 frames of 0.5 degrees from (10, 20, 30)
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const AxisCase& c, std::ostream* out) {
  *out << c.name;
}

class RotatePos1AAxisTest : public MotionCodeTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(RotatePos1AAxisTest, CodeTurnsOnlyItsAxisAtSpeedPerSecond) {
  const AxisCase& c = GetParam();
  // Three different angles, so that turning or writing the wrong axis shows.
  Object& part = make_object("Part", {}, {10.0f, 20.0f, 30.0f});
  auto& animator = rotate_1a(part, c.axis, 0.0f, 100.0f);
  press(c.handler);
  step(4);
  EXPECT_NEAR(animator.rotation().x, c.expected.x, 1e-3f);
  EXPECT_NEAR(animator.rotation().y, c.expected.y, 1e-3f);
  EXPECT_NEAR(animator.rotation().z, c.expected.z, 1e-3f);
  const Vec3 shown = part.local_euler_angles();
  EXPECT_NEAR(shown.x, c.expected.x, 1e-2f);
  EXPECT_NEAR(shown.y, c.expected.y, 1e-2f);
  EXPECT_NEAR(shown.z, c.expected.z, 1e-2f);
}

// Four frames of 0.5 add or take 2 degrees: 30 becomes 32 on opening and 28 on closing. In the
// last two rows the code belongs to the z axis or lies outside 5 to 10, so the x animator must
// hold still.
INSTANTIATE_TEST_SUITE_P(
    Codes5To10, RotatePos1AAxisTest,
    testing::Values(
        AxisCase{"OpenZ", RotatePos1A::RotAxis::ZAxis, "frontBucketOpen", {10.0f, 20.0f, 32.0f}},
        AxisCase{"CloseZ", RotatePos1A::RotAxis::ZAxis, "frontBucketClose", {10.0f, 20.0f, 28.0f}},
        AxisCase{"OpenX", RotatePos1A::RotAxis::XAxis, "ExcivatorOpen", {12.0f, 20.0f, 30.0f}},
        AxisCase{"CloseX", RotatePos1A::RotAxis::XAxis, "ExcivatorClose", {8.0f, 20.0f, 30.0f}},
        AxisCase{"OpenY", RotatePos1A::RotAxis::YAxis, "ExcivatorOpen1", {10.0f, 22.0f, 30.0f}},
        AxisCase{"CloseY", RotatePos1A::RotAxis::YAxis, "ExcivatorClose1", {10.0f, 18.0f, 30.0f}},
        AxisCase{"OtherAxisHolds",
                 RotatePos1A::RotAxis::XAxis,
                 "frontBucketOpen",
                 {10.0f, 20.0f, 30.0f}},
        AxisCase{"OtherCodeHolds",
                 RotatePos1A::RotAxis::XAxis,
                 "ExcivatorOpen2",
                 {10.0f, 20.0f, 30.0f}}),
    [](const auto& p) { return std::string(p.param.name); });

// Clamping happens only on frames with a code, and after the step is added: opening takes 75 to
// 75.5 and then to 60, and 5 to 5.5 and then to 20.
TEST_F(MotionCodeTest, RotatePos1AStartOutsideItsRangeJumpsToTheNearestLimit) {
  Object& high = make_object("High", {}, {0.0f, 0.0f, 75.0f});
  Object& low = make_object("Low", {}, {0.0f, 0.0f, 5.0f});
  auto& from_high = rotate_1a(high, RotatePos1A::RotAxis::ZAxis, 20.0f, 60.0f);
  auto& from_low = rotate_1a(low, RotatePos1A::RotAxis::ZAxis, 20.0f, 60.0f);
  step();
  EXPECT_NEAR(from_high.rotation().z, 75.0f, 1e-3f) << "no code: untouched";
  press("frontBucketOpen");
  step();
  EXPECT_EQ(from_high.rotation().z, 60.0f);
  EXPECT_EQ(from_low.rotation().z, 20.0f) << "opening, yet clamped up to the lower limit";
}

// Sixty frames allow 30 degrees, more than the 10 up to 40 or the 15 back to 25, so the part is
// pushed against each limit and must sit on it exactly.
TEST_F(MotionCodeTest, RotatePos1AClampsExactlyAtItsLimitsGivenInEitherOrder) {
  Object& part = make_object("Part", {}, {0.0f, 0.0f, 30.0f});
  auto& animator = rotate_1a(part, RotatePos1A::RotAxis::ZAxis, 40.0f, 25.0f);  // reversed
  press("frontBucketOpen");
  step(60);
  EXPECT_EQ(animator.rotation().z, 40.0f);
  EXPECT_EQ(animator.minValue, 25.0f) << "swapped on the first frame";
  press("frontBucketClose");
  step(60);
  EXPECT_EQ(animator.rotation().z, 25.0f);
}

// RotatePos1A keeps its own copy of the angles and writes it to the target on frames with a
// nonzero code, even one meant for another axis. A pose set from outside therefore lasts only
// until the next such code.
TEST_F(MotionCodeTest, RotatePos1AOnAnotherAxisStillRewritesItsTargetWhileACodeStands) {
  Object& part = make_object("Part", {}, {20.0f, 0.0f, 0.0f});
  auto& animator = rotate_1a(part, RotatePos1A::RotAxis::XAxis, 0.0f, 90.0f);
  step();
  part.set_local_euler_angles({45.0f, 0.0f, 0.0f});  // turned by something else
  step();
  EXPECT_NEAR(part.local_euler_angles().x, 45.0f, 1e-3f) << "no code: not written";
  press("frontBucketOpen");  // a z-axis code
  step();
  EXPECT_NEAR(part.local_euler_angles().x, 20.0f, 1e-3f) << "rewritten, unchanged";
  EXPECT_NEAR(animator.rotation().x, 20.0f, 1e-4f);
}

// Frames still run and codes still stand here, but a time scale of zero makes each step, speed
// times frame time, zero.
TEST_F(MotionCodeTest, NoAnimatorMovesAtTimeScaleZero) {
  Object& part = make_object("Part", {}, {0.0f, 0.0f, 30.0f});
  auto& animator = rotate_1a(part, RotatePos1A::RotAxis::ZAxis, 0.0f, 90.0f);
  Object& slider = make_object("Slide");
  auto& mover = make_object("Mover").add_component<MovePosA>();
  mover.target = slider;
  mover.speed = 5.0f;
  mover.forwardPos = {0.0f, 0.0f, 3.0f};
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  press("frontBucketOpen");
  step(30);
  EXPECT_NEAR(animator.rotation().z, 30.0f, 1e-4f);
  press("ExcivatorOpen3");
  step(30);
  EXPECT_EQ(slider.local_position(), Vec3(0.0f));
}

TEST_F(MotionCodeTest, RotatePosZTurnsItsChosenAxisOnCodes11And12Clamped) {
  Object& part = make_object("Part", {}, {0.0f, 40.0f, 0.0f});
  auto& animator = make_object("AnimatorZ").add_component<RotatePosZ>();
  animator.target = part;
  animator.myRotAxis = RotatePosZ::RotAxis::YAxis;
  animator.minValue = 70.0f;  // reversed: [50, 70], and the start lies below it
  animator.maxValue = 50.0f;
  animator.speed = 64.0f;
  press("ExcivatorOpen2");
  // 40 plus one step is 41, still below the range, so the first frame lands on 50 and the next
  // three reach 53.
  step(1, kDt64);
  EXPECT_EQ(animator.rotation().y, 50.0f);
  step(3, kDt64);
  EXPECT_EQ(animator.rotation().y, 53.0f);
  press("ExcivatorClose2");
  step(1, kDt64);
  EXPECT_EQ(animator.rotation().y, 52.0f);
  EXPECT_NEAR(part.local_euler_angles().y, 52.0f, 1e-2f);
  press("frontBucketOpen");
  step(3, kDt64);
  EXPECT_EQ(animator.rotation().y, 52.0f) << "codes 5-10 are not its own";
  EXPECT_EQ(debug_count("load") + debug_count("Unload"), 0u) << "only the x axis reports";
}

// Opening reports on each frame that ends from 290 to 350, closing on each frame that ends below
// 290. The half degree in the start angle keeps the opening sums away from both bounds, where
// rounding could change the count.
TEST_F(MotionCodeTest, RotatePosZOnXReportsLoadAndUnloadOnEveryFrameInTheirRanges) {
  Object& part = make_object("Part", {}, {288.5f, 0.0f, 0.0f});
  auto& animator = make_object("AnimatorZ").add_component<RotatePosZ>();
  animator.target = part;
  animator.myRotAxis = RotatePosZ::RotAxis::XAxis;
  animator.minValue = 280.0f;
  animator.maxValue = 352.0f;
  animator.speed = 64.0f;
  press("ExcivatorOpen2");
  step(4, kDt64);  // 289.5, then 290.5 to 292.5 inside [290, 350]
  EXPECT_NEAR(animator.rotation().x, 292.5f, 1e-3f);
  EXPECT_EQ(debug_count("load"), 3u);
  step(60, kDt64);  // 293.5 to 349.5 inside, then on to the clamp at 352
  EXPECT_EQ(animator.rotation().x, 352.0f);
  // 293.5 to 349.5 makes 57 frames; the last three end at 350.5, 351.5 and the clamp, outside the
  // range.
  EXPECT_EQ(debug_count("load"), 3u + 57u);

  // The limit is read on every frame, so the next step closes to 351 and is then clamped straight
  // down to 292.
  animator.maxValue = 292.0f;
  press("ExcivatorClose2");
  step(4, kDt64);  // clamped to 292, then 291, 290 and 289, below 290
  EXPECT_EQ(animator.rotation().x, 289.0f);
  EXPECT_EQ(debug_count("Unload"), 1u);
  EXPECT_EQ(debug_count("load"), 60u) << "no \"load\" while closing";
}

// The plate is a child of the arm, so it swings along unless RotatePos1C turns it back. The arm
// starts half a degree off the whole numbers, which tells a skipped step from a clamp: it stops at
// 29.5, not at 30.
class RotatePos1CTest : public MotionCodeTest {
 protected:
  void SetUp() override {
    MotionCodeTest::SetUp();
    arm = &make_object("Arm", {}, {0.0f, 0.0f, 25.5f});
    plate = &make_object("Plate", {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, arm);
    front = &make_object("Front").add_component<RotatePos1C>();
    front->arm = *arm;
    front->plate = *plate;
    front->armSpeed = 64.0f;  // one degree per frame of 1/64 s
    front->plateSpeed = 64.0f;
    front->minArmAngle = 30.0f;  // reversed on purpose
    front->maxArmAngle = 0.0f;
    front->minPlateAngle = -5.0f;
    front->maxPlateAngle = 5.0f;
  }
  Object* arm = nullptr;
  Object* plate = nullptr;
  RotatePos1C* front = nullptr;
};

// Raising takes four steps, from 25.5 to 29.5, and the plate turns back by the same four to -4;
// the six skipped frames must not turn it either. Lowering then takes 29 steps to 0.5, which
// carries the plate from -4 to 25.
TEST_F(RotatePos1CTest, ArmSkipsTheStepThatWouldLeaveItsRangeAndCounterTurnsThePlate) {
  const engine::Quat plate_world = plate->rotation();
  press("frontBucketUpContinue");
  step(10, kDt64);
  EXPECT_NEAR(front->arm_rotation().z, 29.5f, 1e-3f) << "30.5 would leave [0, 30]";
  EXPECT_NEAR(front->plate_rotation().z, -4.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(plate->rotation(), plate_world), 1.0f, 1e-6f) << "keeps its attitude";

  press("frontBucketDownContinue");
  step(40, kDt64);
  EXPECT_NEAR(front->arm_rotation().z, 0.5f, 1e-3f);
  EXPECT_NEAR(front->plate_rotation().z, 25.0f, 1e-3f) << "not bound by the plate's range";
}

// Tilting does obey the plate's limits: ten steps from 0 end at 5, and three back give 2, while
// the arm holds its angle.
TEST_F(RotatePos1CTest, PlateTiltsWithinItsOwnRange) {
  press("frontBucketUpTiltContinue");
  step(10, kDt64);
  EXPECT_NEAR(front->plate_rotation().z, 5.0f, 1e-3f);
  EXPECT_NEAR(front->arm_rotation().z, 25.5f, 1e-3f);
  press("frontBucketDownTiltContinue");
  step(3, kDt64);
  EXPECT_NEAR(front->plate_rotation().z, 2.0f, 1e-3f);
}

// Unlike RotatePos1A, this animator rewrites its stored angles even at code 0, so a pose given to
// the arm or plate from outside is gone after one frame.
TEST_F(RotatePos1CTest, WritesBothPartsOnEveryFrameEvenWithoutACode) {
  step(1, kDt64);
  arm->set_local_euler_angles({0.0f, 0.0f, 70.0f});
  plate->set_local_euler_angles({0.0f, 0.0f, 70.0f});
  step(1, kDt64);
  EXPECT_NEAR(arm->local_euler_angles().z, 25.5f, 1e-3f);
  EXPECT_NEAR(plate->local_euler_angles().z, 0.0f, 1e-3f);
}

// The last step is cut short to land on the end, hence the exact comparisons. The way forward is
// about 0.94 long, or 81 frames at 0.7 per second, and the way back about 1.28, or 110 frames, so
// both waits are long enough.
TEST_F(MotionCodeTest, MovePosALandsExactlyOnEachEndAndStaysThere) {
  Object& boom = make_object("Boom");
  Object& slider = make_object("Slide", {0.0f, 1.0f, 0.0f}, {}, &boom);
  auto& mover = make_object("Mover").add_component<MovePosA>();
  mover.target = slider;
  mover.speed = 0.7f;
  mover.forwardPos = {0.1f, 1.0f, 0.93f};
  mover.rearPos = {-0.2f, 1.0f, -0.31f};
  boom.set_local_position({4.0f, 0.0f, 0.0f});  // ends are local to the parent

  press("ExcivatorOpen3");
  step();
  EXPECT_NEAR(glm::distance(slider.local_position(), Vec3(0.0f, 1.0f, 0.0f)), 0.7f * kDt, 1e-6f);
  step(120);
  EXPECT_EQ(slider.local_position(), mover.forwardPos);
  step(10);
  EXPECT_EQ(slider.local_position(), mover.forwardPos);

  press("ExcivatorClose3");
  step(240);
  EXPECT_EQ(slider.local_position(), mover.rearPos);
  press("stopPostion");
  // With the end moved to the origin, a slide still under code 14 would leave its place and fail
  // the check.
  mover.rearPos = {};
  step(5);
  EXPECT_EQ(slider.local_position(), Vec3(-0.2f, 1.0f, -0.31f)) << "code 0 moves nothing";
}

}  // namespace
