// The second mode's task buttons, the control switch, the horn and the hints.

#include <string>

#include <gtest/gtest.h>

#include "controls/animators/rotate_game_object.h"
#include "platform/core/registry/handler_call.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "road_scene.h"
#include "state/progress_keys.h"

namespace {

// Calls the director's button methods directly, without going through the UI. Sounds are checked
// as a difference from a count taken before the press, so that earlier plays do not matter.
class TaskButtonsTest : public road_tests::RoadSceneTest {
 protected:
  /// Loads `level` and skips its opening, so its task objects stand ready.
  GameManager& ready(int level) {
    GameManager& gm = load_level(level);
    gm.Skip_Reward();
    return gm;
  }
  int plays_of_27() { return director_audio("levelWise[27]").play_count(); }
};

TEST_F(TaskButtonsTest, DrillReleasesTheBoxAndSpinsEveryDrillPart) {
  // Stored levels count from 0: level 11 goes with the field Drill_lvl_12, just as 15 and 14 in
  // the next test go with fields ending in 16 and 15.
  GameManager& gm = ready(11);
  expect_states({"Con_Box kinematic", "Drill_lvl_12 shown"});
  const int plays = plays_of_27();
  gm.Drill__Skip("drill");
  expect_states({"Con_Box dynamic", "Drill_lvl_12 hidden"});
  EXPECT_EQ(plays_of_27(), plays + 1);

  engine::Object& parts = director_object("Drill_num[0]");
  // Without children the loop below would pass without having checked a single part.
  ASSERT_GT(parts.child_count(), 0u);
  // Equal sizes make it valid to index Drill_ with the child's index.
  ASSERT_EQ(gm.Drill_.size(), parts.child_count());
  for (std::size_t i = 0; i < parts.child_count(); ++i) {
    EXPECT_EQ(gm.Drill_[i].get(), &parts.child(i));
    auto* spinner = parts.child(i).get_component<RotateGameObject>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->enabled());
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TaskButtonsTest, CementAndWaterReleaseTheirTrucks) {
  {
    GameManager& gm = ready(15);
    const int plays = plays_of_27();
    gm.Drill__Skip("Cement");
    expect_states(
        {"Cement_Material_btn hidden", "Cement_materail shown", "Mixer_truck_lv_16 dynamic"});
    EXPECT_EQ(plays_of_27(), plays + 1);
  }
  // Sets the fixture up again for the second level. The blocks end the life of the first `gm`
  // reference, so it cannot be used past this point.
  SetUp();
  {
    GameManager& gm = ready(14);
    const int plays = plays_of_27();
    gm.Drill__Skip("Water");
    expect_states({"Water_truck_lv_15 hidden", "Water_truck_lvl_15 dynamic"});
    EXPECT_EQ(plays_of_27(), plays + 1);
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TaskButtonsTest, OtherButtonNamesDoNothing) {
  GameManager& gm = ready(11);
  const int plays = plays_of_27();
  // Near misses of the working names "drill", "Cement" and "Water": other case, nothing at all, a
  // trailing space. The match has to be exact.
  for (const char* name : {"Drill", "cement", "WATER", "", "drill "}) {
    SCOPED_TRACE(name);
    gm.Drill__Skip(name);
  }
  EXPECT_EQ(plays_of_27(), plays);
  expect_states({"Con_Box kinematic", "Drill_lvl_12 shown"});
  // The drill button is what fills this list, as the first test shows, so an empty list means that
  // its branch did not run.
  EXPECT_TRUE(gm.Drill_.empty());
}

TEST_F(TaskButtonsTest, ControlSwitchAlternatesFromAFreshInstall) {
  GameManager& gm = load_level(3);
  auto* selector =
      director_object("rcc_canvs").get_component_in_children<engine::MobileControlSelector>(true);
  ASSERT_NE(selector, nullptr);
  struct Press {
    int selected;
    int stored;
  };
  // With nothing stored, the first press selects 0 and stores 1, the second selects 2 and stores
  // 0, and the third repeats the first.
  for (const Press expected : {Press{0, 1}, Press{2, 0}, Press{0, 1}}) {
    gm.ChangeCont();
    EXPECT_EQ(selector->selected(), expected.selected);
    EXPECT_EQ(prefs().get_int(progress_keys::ChangeControl), expected.stored);
  }
  // The third press left 1 stored, so this call acts as a fourth press and gives the second pair
  // again.
  gm.RewardGiven6();
  EXPECT_EQ(selector->selected(), 2);
  EXPECT_EQ(prefs().get_int(progress_keys::ChangeControl), 0);
}

TEST_F(TaskButtonsTest, StoredControlChoiceIsNotAppliedAtSceneStart) {
  prefs().set_int(progress_keys::ChangeControl, 1);
  load_level(3);
  auto* selector =
      director_object("rcc_canvs").get_component_in_children<engine::MobileControlSelector>(true);
  ASSERT_NE(selector, nullptr);
  // One frame passes before the check, so a choice applied on the first update would be noticed
  // too.
  step();
  EXPECT_EQ(selector->selected(), engine::MobileControlSelector::kTouchButtons)
      << "the scene's own choice stands";
  EXPECT_EQ(prefs().get_int(progress_keys::ChangeControl), 1);
}

TEST_F(TaskButtonsTest, HornAndHints) {
  GameManager& gm = load_level(4);
  gm.Horn();
  gm.RewardGiven7();
  // One play from each of the two calls above.
  EXPECT_EQ(director_audio("horn").play_count(), 2);
  EXPECT_TRUE(director_audio("horn").is_playing());

  // Both hints are shown first, so that each button can be seen to hide its own and leave the
  // other.
  director_object("Drill_Down_Msg").set_active(true);
  director_object("Exacavator_Down_Msg").set_active(true);
  gm.Drill_Btn();
  expect_states({"Drill_Down_Msg hidden", "Exacavator_Down_Msg shown"});
  gm.Exacavator_Btn();
  expect_states({"Exacavator_Down_Msg hidden"});
}

TEST_F(TaskButtonsTest, SkyboxOutsideTheListIsAnErrorNamingIt) {
  GameManager& gm = load_level(4);
  // As a button bound in the scene would call it.
  const engine::HandlerCall call{engine::Ref<engine::Component>(&gm), "Skybox_Change", 5};
  // The failure comes back as false with one logged error, and no exception reaches the caller.
  EXPECT_FALSE(call.invoke());
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("Skyboxes has no entry 5"));
}

}  // namespace
