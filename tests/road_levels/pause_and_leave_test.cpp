// The pause panel and the buttons that leave or restart a level, on the real
// scene.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "platform/device/device.h"
#include "road_scene.h"
#include "state/progress_keys.h"

namespace {

namespace keys = progress_keys;
using road_tests::bool_field;

// Calls the button methods of the result screen directly and checks game time, the active scene
// and the stored values. Pausing sets the time scale to 0 and leaves the road level's flag alone,
// but clears the timer flag of a house handler; Resume, Home, Restart and Next bring the scale
// back to 1. Leaving a level is only a request until a later step, so some tests look at the
// active scene on both sides of that step.
class PauseAndLeaveTest : public road_tests::RoadSceneTest {
 protected:
  // Without an active scene this gives an empty name, so a check fails with a readable message and
  // no null pointer is followed.
  std::string active_scene() {
    engine::Scene* scene = world().scenes().active_scene();
    return scene != nullptr ? scene->name() : "";
  }
  engine::Object& pause_panel() { return object("/Canvas/Pause_Panel"); }
};

TEST_F(PauseAndLeaveTest, PauseHoldsGameTimeAndResumeRunsTheTimerAgain) {
  GameManager& gm = load_level(12);
  step();
  results().PauseFun();
  EXPECT_EQ(world().time().time_scale(), 0.0f);
  EXPECT_TRUE(pause_panel().active_self());
  EXPECT_TRUE(gm.m_startTimer) << "the pause changes no flag of the road level";
  const std::string label = gm.m_timerLabel->text();
  // If time still ran, three seconds would take the label from 07:59 to 07:56.
  run_for(3.0f);
  EXPECT_EQ(gm.m_timerLabel->text(), label);

  results().GamePlayFun("Resume");
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_FALSE(pause_panel().active_self());
  EXPECT_TRUE(gm.m_startTimer);
}

// Level 2 normally waits for its panel to be confirmed before the timer runs. Resume sets the flag
// without looking at the panel, so time counts down while the panel is still up.
TEST_F(PauseAndLeaveTest, ResumeStartsTheTimerEvenBehindAnObjectivePanel) {
  GameManager& gm = load_level(2);
  results().PauseFun();
  results().GamePlayFun("Resume");
  EXPECT_TRUE(gm.m_startTimer);
  expect_states({"Objective_Panel[2] shown"});
  step();
  EXPECT_EQ(gm.m_timerLabel->text(), "07:59");
}

TEST_F(PauseAndLeaveTest, ResumeWithoutALevelDirectorOnlyHidesThePanel) {
  load_level(12);
  object("/Level_Director").destroy();
  // destroy() is followed by a step so that the director is gone before the pause and Resume has
  // none to reach.
  step();
  results().PauseFun();
  results().GamePlayFun("Resume");
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_FALSE(pause_panel().active_self());
  EXPECT_EQ(errors(), 0u);
}

TEST_F(PauseAndLeaveTest, PauseStopsTheHouseLevelTimer) {
  load_level(12);
  // A handler left over from the house scene, not running.
  engine::Object& holder = world().create_object("House");
  // Deactivated before the component is added, so the handler does not start and claim the
  // instance; the test sets it by hand.
  holder.set_active(false);
  auto& handler = holder.add_component<GamePlay_Handler>();
  GamePlay_Handler::instance = handler;
  handler.m_startTimer = true;

  results().PauseFun();
  EXPECT_FALSE(handler.m_startTimer);
  EXPECT_TRUE(pause_panel().active_self());
  EXPECT_EQ(errors(), 0u);
}

TEST_F(PauseAndLeaveTest, PauseReachesTheHandlerThatTookTheSceneLast) {
  load_level(12);
  auto& first = world().create_object("House1").add_component<GamePlay_Handler>();
  step();
  auto& second = world().create_object("House2").add_component<GamePlay_Handler>();
  step();
  // Each handler gets a step of its own to start in, which fixes the order: second starts last and
  // must hold the instance.
  ASSERT_EQ(GamePlay_Handler::instance.get(), &second) << "a starting handler always takes over";
  first.m_startTimer = true;
  second.m_startTimer = true;

  results().PauseFun();
  EXPECT_FALSE(second.m_startTimer);
  EXPECT_TRUE(first.m_startTimer);
}

TEST_F(PauseAndLeaveTest, PauseWithAHouseHandlerWhoseSceneEndedOnlyPauses) {
  load_level(12);
  world().create_object("House").add_component<GamePlay_Handler>();
  step();
  // Shows that the instance was set by the handler's start, so finding it empty after destroy_now
  // is due to the destruction.
  ASSERT_TRUE(GamePlay_Handler::instance);
  world().destroy_now(object("/House"));
  ASSERT_FALSE(GamePlay_Handler::instance);
  // The bare handler's own start reports the scene references it lacks;
  // the pause itself must add no error.
  const std::size_t before = errors();

  results().PauseFun();
  EXPECT_EQ(world().time().time_scale(), 0.0f);
  EXPECT_TRUE(pause_panel().active_self());
  EXPECT_EQ(errors(), before);
}

TEST_F(PauseAndLeaveTest, HomeClearsTheReturnPathAndGoesToTheMenu) {
  load_level(12);
  prefs().set_int(keys::IsNext, 1);
  // Empties the pending list first, so the single pending write counted below is the one made by
  // Home.
  prefs().store().commit_pending();
  results().PauseFun();
  results().GamePlayFun("Home");
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_EQ(prefs().get_int(keys::IsNext), 0);
  EXPECT_EQ(prefs().store().pending_count(), 1u) << "Home does not flush";
  EXPECT_EQ(active_scene(), "GamePlay") << "the load is requested, not immediate";
  step();
  EXPECT_EQ(active_scene(), "MainMenu");
}

TEST_F(PauseAndLeaveTest, RestartPlaysTheSameLevelAgainUndecided) {
  GameManager& first = load_level(4);
  // The level is completed before the restart, so iscmplete being false afterwards shows that the
  // result did not carry over.
  results().CompleteFun();
  results().PauseFun();
  results().GamePlayFun("Restart");
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  step(2);  // the reload ends one frame; the new scene starts in the next
  EXPECT_EQ(active_scene(), "GamePlay");
  ASSERT_TRUE(GameManager::_inst);
  EXPECT_NE(GameManager::_inst.get(), &first);
  EXPECT_EQ(director().levelno, 4);
  EXPECT_FALSE(bool_field(results(), "iscmplete"));
  expect_states({"Objective_Panel[4] shown"});
}

TEST_F(PauseAndLeaveTest, ButtonNamesAreExact) {
  GameManager& gm = load_level(12);
  results().PauseFun();
  // The names miss by case, by a trailing space or by being empty, and "Next" has a method of its
  // own. None may lift the pause or hide the panel.
  for (const char* name : {"home", "HOME", "restart", "resume", "Resume ", "", "Next"}) {
    SCOPED_TRACE(name);
    results().GamePlayFun(name);
    EXPECT_EQ(world().time().time_scale(), 0.0f);
    EXPECT_TRUE(pause_panel().active_self());
  }
  // A wrongly requested scene load would take effect in this frame and replace the director.
  step();
  EXPECT_EQ(GameManager::_inst.get(), &gm) << "no scene was loaded";
  EXPECT_FALSE(prefs().has_key(keys::IsNext));
}

TEST_F(PauseAndLeaveTest, NextStoresTheReturnPathAndFlushesAfterRequestingTheMenu) {
  load_level(5);
  results().CompleteFun();
  // Set to 0 by hand, so the 1 read after Next() must come from Next() itself.
  world().time().set_time_scale(0.0f);
  results().Next();
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_EQ(prefs().get_int(keys::IsNext), 1);
  EXPECT_EQ(prefs().store().pending_count(), 0u) << "flushed at once, with the cash";
  EXPECT_EQ(active_scene(), "GamePlay");
  step();
  EXPECT_EQ(active_scene(), "MainMenu");
  EXPECT_EQ(prefs().get_int(keys::cash), 1000);
}

TEST_F(PauseAndLeaveTest, QuestionPanel) {
  load_level(1);
  engine::Object& panel = object("/Canvas/Ques_Panel");
  results().Ques_Panel_On();
  EXPECT_TRUE(panel.active_self());
  // Hidden again first, so the panel seen after reward() was shown by that call.
  results().Ques_Panel_Off();
  EXPECT_FALSE(panel.active_self());
  results().reward();
  EXPECT_TRUE(panel.active_self());
}

TEST_F(PauseAndLeaveTest, PromoButtonsOpenTheAddressesSetInTheScene) {
  load_level(1);
  results().OpenPromoD();
  results().OpenPromoE();
  // A reference to the device's own list, so the size read after the last call includes anything
  // opened since.
  const auto& opened = world().service<engine::Device>().opened_urls();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], results().PromoD_Url);
  EXPECT_EQ(opened[1], results().PromoE_Url);
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_EQ(errors(), 0u);

  // With no address set, the button must log one error and open nothing, which leaves the list at
  // two entries.
  results().PromoE_Url.clear();
  results().OpenPromoE();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("PromoE_Url is empty"));
}

}  // namespace
