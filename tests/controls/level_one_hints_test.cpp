/*
 * Checks how three hold controls show and hide the hint objects F1, F2 and F3 while their parts
 * travel, in level 1 and outside it. A test publishes a director through direct, or leaves it out,
 * wires the hints into a control and sets that control's static flag to start the movement. It
 * then steps frames and reads which hints are active. The controls compare the pose from before a
 * frame's movement, so a hint changes one frame after the part has passed its limit.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "controls/hold/long_press_rotate.h"
#include "controls/hold/long_press_updown.h"
#include "controls/hold/r_longpress.h"
#include "controls/switches/r_controller.h"
#include "controls/switches/rotate_controller.h"
#include "controls/switches/updown_controller.h"
#include "controls_fixture.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "road_levels/game_manager.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"

namespace {

using engine::Object;

class LevelOneHintsTest : public controls_testing::ControlsTest {
 protected:
  /// A level director playing `level`, published as the director does at its
  /// start. It sits on an inactive object so that none of its own set-up runs.
  GameManager& direct(int level) {
    Object& holder = make_object("Director");
    holder.set_active(false);
    auto& director = holder.add_component<GameManager>();
    // Filled in before publishing, because level_in_play is given the number from this field.
    director.levelno = level;
    GameManager::_inst = director;
    level_in_play::set(director.handle(), director.levelno);
    return director;
  }

  Object& hint(const char* name, bool active) {
    Object& object = make_object(name);
    object.set_active(active);
    return object;
  }
};

TEST_F(LevelOneHintsTest, StoredLevelOneShowsTheFirstHintAtStartEvenWithoutADirector) {
  // No director is made here, so the level can come only from the preferences. Each round adds new
  // objects to the same world and checks only its own F1; levels 0 and 2 must leave it hidden.
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    world().service<engine::Preferences>().set_int(progress_keys::level, level);
    Object& f1 = hint("F1", false);
    Object& turret = make_object("Turret", {}, {0.0f, 90.0f, 0.0f});
    auto& control = make_object("Controls").add_component<LongPressRotate>();
    control.A25 = turret;
    control.F1 = f1;
    step();
    EXPECT_EQ(f1.active_self(), level == 1);
  }
}

TEST_F(LevelOneHintsTest, SwingPast65HandsTheHintFromF1ToF2Once) {
  direct(1);
  Object& f1 = hint("F1", true);
  Object& f2 = hint("F2", false);
  Object& turret = make_object("Turret", {}, {0.0f, 64.0f, 0.0f});
  auto& control = make_object("Controls").add_component<LongPressRotate>();
  control.A25 = turret;
  control.F1 = f1;
  control.F2 = f2;
  RotateController::isControlRotate_1 = true;

  // The turret turns 0.4 degrees a step. The third step already brings it to 65.2, but the control
  // compared 64.8 in that frame, so the hints change in the fourth.
  step(3);  // 64.0, 64.4, 64.8: not yet past 65 before the step
  EXPECT_TRUE(f1.active_self());
  EXPECT_FALSE(f2.active_self());
  step();  // 65.2 before the step
  EXPECT_FALSE(f1.active_self());
  EXPECT_TRUE(f2.active_self());
  EXPECT_FALSE(control.hint_pending());

  // F1 is shown again by hand while the turret is still past 65, so a second hand-over would hide
  // it.
  f1.set_active(true);
  step(10);
  EXPECT_TRUE(f1.active_self()) << "the hand-over happens at most once";
}

TEST_F(LevelOneHintsTest, JibRaiseSwapsF2ForF3OnceThenShowsF1NearTheTopEveryFrame) {
  direct(1);
  Object& f1 = hint("F1", false);
  Object& f2 = hint("F2", true);
  Object& f3 = hint("F3", false);
  Object& jib = make_object("Jib", {}, {313.5f, 0.0f, 0.0f});
  auto& control = jib.add_component<R_Longpress>();
  control.F1 = f1;
  control.F2 = f2;
  control.F3 = f3;
  R_Controller::isControlRotate_R_1 = true;

  // The jib rises 0.4 degrees a step, and the swap comes once the angle before a step has passed
  // 314: not at 313.9, but at 314.3.
  step(2);  // 313.5, 313.9 before the steps
  EXPECT_TRUE(f2.active_self());
  EXPECT_FALSE(f3.active_self());
  step();  // 314.3
  EXPECT_FALSE(f2.active_self());
  EXPECT_TRUE(f3.active_self());

  f2.set_active(true);
  step();
  EXPECT_TRUE(f2.active_self()) << "the first swap happens once";

  // About 75 steps lead from 315.1 to 345. The loop ends only because the jib can travel that far,
  // so its upper limit must not drop below 345.
  while (jib.euler_angles().x < 345.0f) {
    step();
  }
  EXPECT_FALSE(f1.active_self()) << "345 is tested before the step that reached it";
  step();
  EXPECT_TRUE(f1.active_self());
  EXPECT_FALSE(f2.active_self());
  // Both hints are set to the opposite of what the top position gives, so a single step has to put
  // both right.
  f2.set_active(true);
  f1.set_active(false);
  step();
  EXPECT_TRUE(f1.active_self()) << "repeats on every frame at the top";
  EXPECT_FALSE(f2.active_self());
}

TEST_F(LevelOneHintsTest, LoweringTheHookPastMinus3ShowsF2OnEveryFrame) {
  direct(1);
  Object& f2 = hint("F2", false);
  Object& f3 = hint("F3", true);
  Object& hook = make_object("Hook", {0.0f, 0.0f, -2.97f});
  auto& control = hook.add_component<LongPressUpdown>();
  control.F2 = f2;
  control.F3 = f3;
  UpdownController::isControlUpdown_2 = true;

  // The hook sinks 0.02 a step, so the third step is the first to start from below -3.
  step(2);  // -2.97, -2.99 before the steps
  EXPECT_TRUE(f3.active_self());
  EXPECT_FALSE(f2.active_self());
  step();  // -3.01
  EXPECT_FALSE(f3.active_self());
  EXPECT_TRUE(f2.active_self());
  // Unlike the swing's and the jib's swaps, this one is not used up: F3 is hidden again in the
  // next frame.
  f3.set_active(true);
  step();
  EXPECT_FALSE(f3.active_self()) << "repeats on every frame below -3";
}

/// Outside level 1, or with no director, a full travel touches no hint.
class HintsStayPutTest : public LevelOneHintsTest,
                         public testing::WithParamInterface<std::optional<int>> {};

TEST_P(HintsStayPutTest, FullTravelTouchesNoHint) {
  // An empty parameter stands for no director, so none is published.
  if (GetParam().has_value()) {
    direct(*GetParam());
  }
  Object& f1 = hint("F1", true);
  Object& f2 = hint("F2", false);
  Object& f3 = hint("F3", true);

  // Each part starts short of its limit: 10 against 65 for the turret, 300 against 314 for the
  // jib, -2 against -3 for the hook.
  Object& turret = make_object("Turret", {}, {0.0f, 10.0f, 0.0f});
  auto& swing = make_object("Controls").add_component<LongPressRotate>();
  swing.A25 = turret;
  swing.F1 = f1;
  swing.F2 = f2;
  auto& jib = make_object("Jib", {}, {300.0f, 0.0f, 0.0f}).add_component<R_Longpress>();
  jib.F1 = f1;
  jib.F2 = f2;
  jib.F3 = f3;
  auto& hook = make_object("Hook", {0.0f, 0.0f, -2.0f}).add_component<LongPressUpdown>();
  hook.F2 = f2;
  hook.F3 = f3;

  RotateController::isControlRotate_1 = true;
  R_Controller::isControlRotate_R_1 = true;
  UpdownController::isControlUpdown_2 = true;
  // At 0.4 degrees a step the turret gets from 10 to about 210, well past 65. The hook needs some
  // 150 steps to pass -5.
  step(500);
  EXPECT_GT(turret.local_euler_angles().y, 180.0f) << "the parts did travel";
  EXPECT_LT(hook.object().local_position().z, -5.0f);
  EXPECT_TRUE(f1.active_self());
  EXPECT_FALSE(f2.active_self());
  EXPECT_TRUE(f3.active_self());
  // The jib's swap would leave F2 hidden and F3 shown, just as they started, so the active states
  // cannot reveal it. Its pending flag can.
  EXPECT_TRUE(swing.hint_pending());
  EXPECT_TRUE(jib.hint_pending());
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OtherLevels, HintsStayPutTest,
                         testing::Values(std::optional<int>{0}, std::optional<int>{2},
                                         std::optional<int>{10}, std::nullopt),
                         [](const auto& p) {
                           // Test names in GoogleTest may not contain spaces or punctuation, so
                           // the empty case gets a word of its own.
                           return p.param ? "Level" + std::to_string(*p.param)
                                          : std::string("NoDirector");
                         });

TEST_F(LevelOneHintsTest, ADirectorWhoseSceneEndedCountsAsNone) {
  // The director was published with level 1 and nothing here withdraws it, so the controls must
  // notice that its object is gone. The step lets the removal finish first.
  direct(1).object().destroy();
  step();
  Object& f1 = hint("F1", true);
  Object& f2 = hint("F2", false);
  // 100 is already past 65, so with a live level 1 director the hints would change on the first
  // step.
  Object& turret = make_object("Turret", {}, {0.0f, 100.0f, 0.0f});
  auto& swing = make_object("Controls").add_component<LongPressRotate>();
  swing.A25 = turret;
  swing.F1 = f1;
  swing.F2 = f2;
  RotateController::isControlRotate_1 = true;
  step(5);
  EXPECT_TRUE(f1.active_self());
  EXPECT_FALSE(f2.active_self());
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
