// The buttons of the real road scene, clicked as a player would: each must
// reach its handler with its exact button name.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "road_scene.h"
#include "state/progress_keys.h"

namespace {

namespace keys = progress_keys;

// Finds each button by its scene path and clicks the component, so the binding stored in the scene
// is exercised together with the handler behind it.
class SceneButtonsTest : public road_tests::RoadSceneTest {
 protected:
  // The assertions end only this helper, so after a failed click the test carries on and may
  // report follow-up failures.
  void click(std::string_view path) {
    SCOPED_TRACE(std::string(path));
    auto* button = object(path).get_component<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Visibility is judged through the whole parent chain, so a button inside a closed panel
    // counts as hidden even when its own flag is on.
    ASSERT_TRUE(object(path).active_in_hierarchy()) << "a hidden button cannot be clicked";
    button->click();
  }
  std::string active_scene() { return world().scenes().active_scene()->name(); }
};

// Stored levels count from 0 while the scene's panel names count from 1: level 0 opens
// Objective_Panel_1, which is entry 0 of the list, and level 8 opens Objective_Panel_9.
TEST_F(SceneButtonsTest, ObjectiveOkButtons) {
  GameManager& gm = load_level(0);
  click("/Canvas/Objective_Panels/Objective_Panel_1/OK");
  expect_states({"Objective_Panel[0] hidden", "Worker hidden", "rcc_c shown"});
  EXPECT_TRUE(gm.m_startTimer);

  // The fixture is set up again before the second level; the director reference from the first
  // half is not used past this point.
  SetUp();
  GameManager& other = load_level(8);
  click("/Canvas/Objective_Panels/Objective_Panel_9/OK");
  expect_states({"Objective_Panel[8] hidden"});
  EXPECT_TRUE(other.m_startTimer);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneButtonsTest, SkipAndTaskButtons) {
  GameManager& gm = load_level(11);
  // Three seconds in, the opening is still running and its skip button is up, which the click
  // requires.
  advance_to(3.0);
  click("/Canvas/Skip_Btn");
  EXPECT_EQ(world().sequences().running_count(&gm), 0u);
  // The drill button can be clicked here because the skip has put the level into its end state,
  // with that button shown.
  click("/Canvas/Drill_Btn");
  expect_states({"Drill_lvl_12 hidden", "Con_Box dynamic"});

  SetUp();
  load_level(15);
  // Nothing is skipped this time: by 19 seconds the opening must have brought up the button by
  // itself, or the click fails its visibility check.
  advance_to(19.0);
  click("/Canvas/Cement_Btn");
  expect_states({"Cement_Material_btn hidden", "Cement_materail shown"});

  SetUp();
  load_level(14);
  advance_to(19.0);
  click("/Canvas/Water_Btn");
  expect_states({"Water_truck_lv_15 hidden", "Water_truck_lvl_15 dynamic"});
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneButtonsTest, DrivingButtonsAndHints) {
  GameManager& gm = load_level(3);
  click("/Canvas/Horn_Btn");
  EXPECT_EQ(director_audio("horn").play_count(), 1);
  click("/Canvas/Change_Control_Btn");
  EXPECT_EQ(prefs().get_int(keys::ChangeControl), 1);
  gm.Drill_lvl_12->set_active(true);  // the drill hint shows with the drill button
  // Got_It lies beneath both the drill button and the hint, so both must be active before it can
  // be clicked in a level that does not use the drill.
  gm.Drill_Down_Msg->set_active(true);
  click("/Canvas/Drill_Btn/Drill_Down_Msg/Got_It");
  expect_states({"Drill_Down_Msg hidden"});
  // The excavator's hint comes with its controls, once the truck is parked.
  world().scenes().find("/Levels/Level_4/Excavator/ControlPanel")->set_active(true);
  expect_states({"Exacavator_Down_Msg shown"});
  click("/Levels/Level_4/Excavator/ControlPanel/Exacavator_Down_Msg/Got_It");
  expect_states({"Exacavator_Down_Msg hidden"});
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneButtonsTest, PausePanelButtons) {
  load_level(12);
  click("/Canvas/Pause_Btn");
  EXPECT_EQ(world().time().time_scale(), 0.0f);
  click("/Canvas/Pause_Panel/Resume");
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_FALSE(object("/Canvas/Pause_Panel").active_self());

  click("/Canvas/Pause_Btn");
  click("/Canvas/Pause_Panel/Restart");
  // The time scale has to be back at 1 straight after the click, before the frames in which the
  // scene is loaded again.
  EXPECT_EQ(world().time().time_scale(), 1.0f);
  step(2);
  EXPECT_EQ(active_scene(), "GamePlay");

  click("/Canvas/Pause_Btn");
  click("/Canvas/Pause_Panel/Home");
  step();
  EXPECT_EQ(active_scene(), "MainMenu");
  EXPECT_EQ(prefs().get_int(keys::IsNext), 0);
  // Shows that the 0 was really written, since an absent key could read as 0 too.
  EXPECT_TRUE(prefs().has_key(keys::IsNext));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneButtonsTest, ResultPanelButtons) {
  load_level(4);
  // Calling the handler directly opens the panel without playing the level through, which makes
  // the buttons beneath it clickable.
  results().CompleteFun();
  click("/Canvas/Complete_Panel/Promo_D");
  click("/Canvas/Complete_Panel/Promo_E");
  EXPECT_EQ(world().service<engine::Device>().opened_urls().size(), 2u);
  click("/Canvas/Complete_Panel/Next");
  step();
  EXPECT_EQ(active_scene(), "MainMenu");
  // Next leaves 1 under this key, where Home on the pause panel leaves 0.
  EXPECT_EQ(prefs().get_int(keys::IsNext), 1);

  SetUp();
  load_level(4);
  results().FailFun();
  click("/Canvas/Failed_Panel/Restart");
  step(2);
  EXPECT_EQ(active_scene(), "GamePlay");
  // The controller is fetched anew, because the restart has replaced the scene it belongs to.
  results().FailFun();
  click("/Canvas/Failed_Panel/Home");
  step();
  EXPECT_EQ(active_scene(), "MainMenu");

  SetUp();
  load_level(4);
  click("/Canvas/Question_Btn");
  EXPECT_TRUE(object("/Canvas/Ques_Panel").active_self());
  click("/Canvas/Ques_Panel/Close");
  EXPECT_FALSE(object("/Canvas/Ques_Panel").active_self());
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
