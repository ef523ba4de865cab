// The handler's rules: unlocks and cash, Next, the timer that never fails,
// the pause buttons and a missing template.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "house_rig.h"
#include "house_scene.h"
#include "menu/mm_manager.h"
#include "platform/audio/audio_settings.h"
#include "road_levels/gp_manager.h"

namespace {

using house_tests::HouseSceneTest;
using house_tests::make_handler;

class HouseRulesTest : public HouseSceneTest {};

TEST_F(HouseRulesTest, CompletionOpensTheNextHouseLevelOfTheMenusChoiceAndAlwaysAddsCash) {
  struct Case {
    const char* name;
    int menu_level;  // MM_Manager.level_index
    bool testmode;
    int levelno;
    int stored;  // "House_Levels" before
    int stored_after;
  };
  // The stored value goes up by one only when it equals the menu's index, and stops at 4. In test
  // mode the played level is `levelno`, yet the menu's index still decides: playing 3 with the
  // menu at 0 turns a stored 0 into 1 but leaves a stored 3 alone.
  const Case cases[] = {
      {"the newest level opens the next", 2, false, 0, 2, 3},
      {"a replay opens nothing", 2, false, 0, 3, 3},
      {"house level 3 opens the last", 3, false, 0, 3, 4},
      {"the last level opens nothing more", 4, false, 0, 4, 4},
      {"test mode unlocks by the menu's choice", 0, true, 3, 0, 1},
      {"test mode on the played level's number opens nothing", 0, true, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().scenes().load_now("HouseConstruction");  // a fresh scene for the rig
    MM_Manager::level_index = c.menu_level;
    prefs().set_int("House_Levels", c.stored);
    prefs().set_int("cash", 500);
    // A low volume to start from, so that the return to full volume on completion can be seen.
    world().service<engine::AudioSettings>().set_volume(0.25f);
    GamePlay_Handler& house = make_handler(world());
    house.testmode = c.testmode;
    house.levelno = c.levelno;
    // Runs the handler's start, which picks the level, so `testmode` and `levelno` have to be set
    // before this line.
    step();
    ASSERT_EQ(GamePlay_Handler::instance.get(), &house);
    EXPECT_EQ(GamePlay_Handler::levelindex, c.testmode ? c.levelno : c.menu_level);
    house.m_startTimer = true;

    house.Level_Completed();
    EXPECT_EQ(prefs().get_int("House_Levels"), c.stored_after);
    // 500 plus the 1000 paid for each completion. It is paid in every row, including those that
    // unlock nothing.
    EXPECT_EQ(prefs().get_int("cash"), 1500);
    EXPECT_TRUE(house.LevelComplete_Panel->active_self());
    EXPECT_EQ(house.complete_sound->play_count(), 1);
    EXPECT_FLOAT_EQ(world().service<engine::AudioSettings>().volume(), 1.0f);
    EXPECT_FALSE(house.m_startTimer);

    // No guard: a second completion counts again.
    house.Level_Completed();
    EXPECT_EQ(prefs().get_int("cash"), 2500);
    EXPECT_EQ(house.complete_sound->play_count(), 2);
  }
}

// A damaged or hand-edited store near the top of the range: the cash stays
// at the largest entry instead of wrapping round to a negative amount.
TEST_F(HouseRulesTest, CashNearTheTopOfTheRangeIsHeldThereNotWrapped) {
  world().scenes().load_now("HouseConstruction");
  MM_Manager::level_index = 0;
  // Adding 1000 would give 2147484000, which is 353 above the largest int, so the sum has to be
  // limited.
  prefs().set_int("cash", 2147483000);
  GamePlay_Handler& house = make_handler(world());
  step();
  house.Level_Completed();
  EXPECT_EQ(prefs().get_int("cash"), 2147483647);
  // The second completion starts exactly at the limit, where the smallest addition would overflow.
  house.Level_Completed();
  EXPECT_EQ(prefs().get_int("cash"), 2147483647);
}

TEST_F(HouseRulesTest, NextMovesToTheFollowingHouseLevelWhateverIsUnlockedAndFromTheLastToTheMenu) {
  struct Case {
    int from;
    int to;
    const char* scene;
  };
  // Levels count from 0 to 4. Going on from 4 still stores 5 as the menu's index, but loads the
  // menu and not a house level.
  const Case cases[] = {
      {3, 4, "HouseConstruction"}, {4, 5, "MainMenu"}, {0, 1, "HouseConstruction"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from));
    load_house(c.from);
    // No progress is stored, so the move to the next level cannot depend on an unlock.
    prefs().set_int("House_Levels", 0);
    world().time().set_time_scale(0.0f);
    handler().Next_click();
    EXPECT_EQ(MM_Manager::level_index, c.to);
    EXPECT_FLOAT_EQ(world().time().time_scale(), 0.0f) << "Next leaves the time scale";
    // Set back by the test itself, because Next_click leaves it at zero.
    world().time().set_time_scale(1.0f);
    step(2);  // the load, then the new scene's start
    EXPECT_EQ(active_scene(), c.scene);
    if (std::string(c.scene) == "HouseConstruction") {
      EXPECT_EQ(GamePlay_Handler::levelindex, c.to);
      // Template names count from 1 and the index from 0, so moving on to level 4 shows Cutscene5.
      EXPECT_EQ(handler().current_cutscene->name(), "Cutscene" + std::to_string(c.to + 1));
    }
  }
}

// Minutes beyond an int's range (a field set by hand) are held at its end,
// not converted with an overflow.
TEST_F(HouseRulesTest, ATimeBeyondAnIntsMinutesIsHeldAtTheRangesEnd) {
  GamePlay_Handler& house = make_handler(world());
  house.m_startTimer = true;
  step();  // the handler's start sets the eight minutes
  // Written after the start has run, which would otherwise replace it. 1e30 seconds are about
  // 1.7e28 minutes, far more than an int can hold.
  set_field(house, "m_leftTime", 1e30);
  step();
  // rfind with position 0 tests for a prefix. Only the minutes are compared, since the seconds of
  // so large a number mean nothing.
  EXPECT_EQ(house.m_timerLabel->text().rfind("2147483647:", 0), 0u) << house.m_timerLabel->text();
}

TEST_F(HouseRulesTest, TheTimerCountsDownToZeroAndStopsWithoutFailingTheLevel) {
  // A result screen with a failed panel, to show that nothing calls it.
  engine::Object& failed = world().create_object("Failed_Panel");
  failed.set_active(false);
  auto& result_screen = world().create_object("Result_Screens").add_component<GP_Manager>();
  result_screen.Failed_Panel = &failed;
  GamePlay_Handler& house = make_handler(world());
  house.m_startTimer = true;
  step();
  // One frame of 1/60 s leaves 479.98 s, which is 7 minutes and 59.98 seconds; the fraction is cut
  // off, not rounded up to 08:00.
  EXPECT_EQ(house.m_timerLabel->text(), "07:59");
  EXPECT_FLOAT_EQ(static_cast<float>(*get_field(house, "m_leftTime").get_if<double>()),
                  480.0f - 1.0f / 60.0f);
  run_for(470.0f, 0.5f);
  // About 9.98 s are left after another 470, so the label shows 9 and the timer is still running.
  EXPECT_EQ(house.m_timerLabel->text(), "00:09");
  EXPECT_TRUE(house.m_startTimer);
  // 12 s is more than what remains, so the timer passes zero within this run. The label then takes
  // its expired form, with spaces around the colon.
  run_for(12.0f, 0.5f);
  EXPECT_EQ(house.m_timerLabel->text(), "00 : 00");
  EXPECT_FALSE(house.m_startTimer);
  EXPECT_FALSE(*get_field(house, "Stop").get_if<bool>());
  EXPECT_FALSE(failed.active_self()) << "running out fails no house level";
  // An expired timer stays expired.
  house.m_startTimer = true;
  // Setting the flag again must not bring back the starting time or count below zero.
  step();
  EXPECT_EQ(house.m_timerLabel->text(), "00 : 00");
}

TEST_F(HouseRulesTest, PauseStopsTheTimerAndResumeRestartAndHomeSetTheTimeScaleBack) {
  GamePlay_Handler& house = load_house(2);
  GP_Manager& result_screen = *GP_Manager::_instance.get();
  result_screen.PauseFun();
  EXPECT_FLOAT_EQ(world().time().time_scale(), 0.0f);
  EXPECT_TRUE(shown(house_tests::paths::pause_panel));
  EXPECT_FALSE(house.m_startTimer);
  // Copied as text, since the label object itself could change during the 30 paused frames.
  const std::string paused_label = house.m_timerLabel->text();
  step(30);
  EXPECT_EQ(house.m_timerLabel->text(), paused_label);

  house.Resume();
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.0f);
  EXPECT_FALSE(shown(house_tests::paths::pause_panel));
  EXPECT_TRUE(house.m_startTimer);

  // Paused a second time so that Restart begins with a time scale of zero and has something to set
  // back.
  result_screen.PauseFun();
  handler().Restart();
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.0f);
  step(2);
  EXPECT_EQ(active_scene(), "HouseConstruction");
  EXPECT_EQ(GamePlay_Handler::levelindex, 2) << "the same house level again";
  EXPECT_NE(&handler(), &house);

  // Looked up again because `result_screen` belonged to the scene that Restart has just replaced.
  GP_Manager::_instance->PauseFun();
  handler().Home();
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.0f);
  step();
  EXPECT_EQ(active_scene(), "MainMenu");
}

TEST_F(HouseRulesTest, AMissingTemplateIsNamedAndTheSceneGoesBackToTheMenu) {
  struct Case {
    const char* name;
    // A pointer to member lets each row spoil one prefix while the other two keep pointing at real
    // templates.
    std::string GamePlay_Handler::*prefix;
    const char* path;
  };
  const Case cases[] = {
      {"opening cutscene", &GamePlay_Handler::Cutscene, "house/Missing_Cutscene3"},
      {"level", &GamePlay_Handler::Levels, "house/Missing_Level3"},
      {"final cutscene", &GamePlay_Handler::FinalCutscene, "house/Missing_Cutscene_Final3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().scenes().load_now("HouseConstruction");
    // Messages from the previous row would otherwise satisfy the checks below.
    engine::log().clear();
    MM_Manager::level_index = 2;
    // Held by handle: going back to the menu destroys the handler with its scene.
    const engine::Ref<GamePlay_Handler> house(&make_handler(world()));
    (*house).*c.prefix = "house/Missing_";
    step();
    // Each stage runs only if the one before it produced its object. A missing opening cutscene
    // skips both calls, a missing level is found by StarlLevel, and the final cutscene is reached
    // only when the first two loaded. The handle is tested each time because the handler may be
    // gone by then.
    if (house && house->current_cutscene) {
      house->StarlLevel();
    }
    if (house && house->current_level) {
      house->Play_Final_Scene();
    }
    EXPECT_TRUE(logged("\"" + std::string(c.path) + "\"")) << "the path it looked for";
    EXPECT_TRUE(logged(std::string("no ") + c.name + " template")) << "and what it was for";
    // The return to the menu is complete only after one more frame, so the active scene is checked
    // after it.
    step();
    EXPECT_EQ(active_scene(), "MainMenu");
  }
}

}  // namespace
