// Level set-up on the real road scene.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/scene_sky.h"
#include "platform/media/skybox_settings.h"
#include "road_scene.h"
#include "state/level_in_play.h"

namespace {

using road_tests::bool_field;
using road_tests::int_field;
using road_tests::real_field;
using road_tests::set_field;

// What the road scene must look like straight after one level is loaded. An index of -1 matches no
// entry in the loops that check panels and music, so it demands that all of them are off; an empty
// name does the same for controls and cinematics.
struct LevelSummary {
  int level;
  int objective_panel;        // -1: none shown
  int music;                  // Gp_Music entry playing after set-up, -1: none
  int sky;                    // Skyboxes entry, -1: the scene's own sky
  const char* extra_control;  // GameManager field shown for this level only, or ""
  bool timer_running;
  const char* cinematic;  // sequence running after set-up, or ""
};

// clang-format off
const LevelSummary kSummaries[] = {
    {0, 0, 0, -1, "", false, ""},
    {1, 1, 0, -1, "Crane_Control_L2", false, ""},
    {2, 2, 0, -1, "Truck_Control_L3", false, ""},
    {3, 3, 0, -1, "", false, ""},
    {4, 4, 0, -1, "", false, ""},
    {5, 5, 0, -1, "Mud_Sliderrrrr", false, ""},
    {6, 6, 0, -1, "", false, ""},
    {7, 7, 0, -1, "Mixer_Sliderrrrr", false, ""},
    {8, 8, 0, -1, "", false, ""},
    {9, 9, 0, -1, "", false, ""},
    {10, -1, -1, 0, "", true, "Level_11_Start_Animation__"},
    {11, -1, -1, 1, "", true, "Level_12_Start_Animation__"},
    {12, -1, 1, 0, "", true, ""},
    {13, -1, -1, 1, "", true, "Level_14_Start_aniamtion___"},
    {14, -1, -1, 1, "Mud_Sliderrrrr_1", true, "Level_15_Start_aniamtion___"},
    {15, -1, -1, 1, "Mixer_Sliderrrrr", true, "Level_16_Start_aniamtion___"},
    {16, -1, -1, 0, "Mixer_Sliderrrrr", true, "Level_17_Start_aniamtion___"},
    {17, -1, -1, 1, "", true, "Level_18_Start_aniamtion___"},
    {18, -1, -1, 0, "", true, "Level_17_Start_aniamtion___"},
    {19, -1, -1, 1, "", true, "Level_20_Start_aniamtion___"},
};
// clang-format on

const char* const kExtraControls[] = {"Crane_Control_L2", "Truck_Control_L3", "Mud_Sliderrrrr",
                                      "Mixer_Sliderrrrr", "Mud_Sliderrrrr_1"};

// The names looked up for every level. A cinematic that a row expects but that is missing here
// would go unchecked, so a new one belongs in both tables. "CutOne" is expected by no row, which
// makes the test prove that set-up does not start it.
const char* const kCinematicNames[] = {
    "Level_11_Start_Animation__",  "Level_12_Start_Animation__",  "Level_14_Start_aniamtion___",
    "Level_15_Start_aniamtion___", "Level_16_Start_aniamtion___", "Level_17_Start_aniamtion___",
    "Level_18_Start_aniamtion___", "Level_20_Start_aniamtion___", "CutOne"};

class LevelSetupTest : public road_tests::RoadSceneTest {};

TEST_F(LevelSetupTest, EachLevelGetsItsPanelMusicSkyControlsAndTimer) {
  for (const LevelSummary& expected : kSummaries) {
    SCOPED_TRACE("level " + std::to_string(expected.level));
    // Every level is set up in a fresh world, so nothing switched on for one level can satisfy the
    // checks of the next.
    SetUp();
    GameManager& director = load_level(expected.level);
    EXPECT_EQ(errors(), 0u);

    EXPECT_EQ(int_field(director, "levelno"), expected.level);
    // All twenty groups are checked, not just the expected one, so a group left on by mistake
    // fails as well.
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(director_object("levels[" + std::to_string(i) + "]").active_self(),
                i == expected.level)
          << "level group " << i;
    }
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(director_object("Objective_Panel[" + std::to_string(i) + "]").active_self(),
                i == expected.objective_panel)
          << "objective panel " << i;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(director_audio("Gp_Music[" + std::to_string(i) + "]").is_playing(),
                i == expected.music)
          << "music " << i;
    }
    const std::string sky = world().service<engine::SkyboxSettings>().material().name;
    if (expected.sky < 0) {
      // The director leaves the sky to the scene: the city environment brings its own.
      const auto* city_sky = director.Main_City->get_component<engine::SceneSky>();
      // The scene's own sky is looked up rather than written into the table. Its name must not be
      // empty, or two missing materials would compare as equal.
      ASSERT_NE(city_sky, nullptr);
      EXPECT_FALSE(city_sky->material().name.empty());
      EXPECT_EQ(sky, city_sky->material().name);
    } else {
      EXPECT_EQ(sky, director.Skyboxes[static_cast<std::size_t>(expected.sky)].name);
    }
    for (const char* control : kExtraControls) {
      // One side is made a std::string so that the characters are compared; two plain char
      // pointers would compare addresses.
      EXPECT_EQ(director_object(control).active_self(),
                control == std::string(expected.extra_control))
          << control;
    }
    EXPECT_EQ(director.m_startTimer, expected.timer_running);
    // The full 480 seconds are set for every level, including those whose timer is not running
    // yet.
    EXPECT_EQ(real_field(director, "m_leftTime"), 480.0);
    EXPECT_TRUE(bool_field(director, "Stop")) << "armed once per load";

    // Levels 0 to 9 play in the city and 10 to 19 off the road; exactly one of the two
    // environments is active.
    const bool city = expected.level <= 9;
    EXPECT_EQ(director_object("Main_City").active_self(), city);
    EXPECT_EQ(director_object("Off_Road").active_self(), !city);
    if (city) {
      EXPECT_FALSE(director_object("Skip_Btn").active_self());
    }
    for (const char* cinematic : kCinematicNames) {
      EXPECT_EQ(world().sequences().running_count(director, cinematic),
                cinematic == std::string(expected.cinematic) ? 1u : 0u)
          << cinematic;
    }
    TearDown();
  }
}

TEST_F(LevelSetupTest, CityLevelWaitsForTheObjectiveBeforeTheTimerRuns) {
  GameManager& director = load_level(0);
  // Kept to show that the waiting timer does not write its label even once during the five seconds
  // that follow.
  const std::string scene_label = director.m_timerLabel->text();
  run_for(5.0f);
  EXPECT_FALSE(director.m_startTimer);
  EXPECT_EQ(real_field(director, "m_leftTime"), 480.0);
  EXPECT_EQ(director.m_timerLabel->text(), scene_label) << "the label keeps the scene's text";

  // Confirming the first level's objective is what starts its timer, along with the swap from the
  // cutscene to the driving controls.
  director.Objective_P1_ok();
  expect_states({"Worker hidden", "Objective_Panel[0] hidden", "rcc_canvs shown",
                 "CutScene_C hidden", "rcc_c shown"});
  EXPECT_TRUE(director.m_startTimer);
  step();
  // The first frame takes a little off 480, and the label drops the fraction: 479.9 seconds reads
  // as 7 minutes and 59 seconds.
  EXPECT_EQ(director.m_timerLabel->text(), "07:59");
}

// Level 0 has its own confirm method; this shared one has to pick the panel from the level, so
// level 6 hides panel 6.
TEST_F(LevelSetupTest, OtherCityLevelsConfirmTheirOwnPanel) {
  GameManager& director = load_level(6);
  director.Objective_OK_ForAll();
  expect_states({"Objective_Panel[6] hidden"});
  EXPECT_TRUE(director.m_startTimer);
}

// Each row names all eight variants, so one that a level forgets to switch is caught. Level 14,
// for example, turns off 3 and 4 from the default set and turns on 5.
TEST_F(LevelSetupTest, SecondModeEnvironmentVariants) {
  struct Case {
    int level;
    std::vector<int> shown;
    std::vector<int> hidden;
  };
  // Variants 0-4 stand in the scene by default and 5-7 do not; each level
  // then switches its own.
  const Case cases[] = {
      {10, {3, 4}, {0, 1, 2, 5, 6, 7}}, {11, {1, 2, 3, 4}, {0, 5, 6, 7}},
      {12, {0, 1, 2, 4}, {3, 5, 6, 7}}, {13, {0, 1, 2, 4}, {3, 5, 6, 7}},
      {14, {0, 1, 2, 5}, {3, 4, 6, 7}}, {15, {1, 2, 4, 5}, {0, 3, 6, 7}},
      {16, {1, 2, 4, 6}, {0, 3, 5, 7}}, {17, {1, 2, 4}, {0, 3, 5, 6, 7}},
      {18, {1, 2, 4, 7}, {0, 3, 5, 6}}, {19, {1, 2, 4}, {0, 3, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SetUp();
    load_level(c.level);
    for (int i : c.shown) {
      EXPECT_TRUE(director_object("Env_object[" + std::to_string(i) + "]").active_self()) << i;
    }
    for (int i : c.hidden) {
      EXPECT_FALSE(director_object("Env_object[" + std::to_string(i) + "]").active_self()) << i;
    }
    TearDown();
  }
}

TEST_F(LevelSetupTest, StoredLevelOutsideTheRoadLevelsReturnsToTheMenu) {
  // 20 and -1 lie just outside the valid range of 0 to 19, and 1000 lies far beyond it.
  for (int level : {20, -1, 1000}) {
    SCOPED_TRACE(level);
    SetUp();
    GameManager& director = load_level(level);
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(logged("\"level\" is " + std::to_string(level)));
    for (int i = 0; i < 20; ++i) {
      EXPECT_FALSE(director_object("levels[" + std::to_string(i) + "]").active_self()) << i;
    }
    EXPECT_FALSE(director_object("Main_City").active_self());
    EXPECT_FALSE(director_object("Off_Road").active_self());
    EXPECT_FALSE(director.m_startTimer);
    EXPECT_EQ(world().sequences().running_count(&director), 0u);
    // Nothing after the range test ran: the skip button and the timer keep
    // the scene's values.
    EXPECT_TRUE(director_object("Skip_Btn").active_self());
    EXPECT_EQ(real_field(director, "m_leftTime"), 0.0);
    // The menu replaces the road scene in this frame, so everything about the director has to be
    // checked before it.
    step();
    ASSERT_NE(world().scenes().active_scene(), nullptr);
    EXPECT_EQ(world().scenes().active_scene()->name(), "MainMenu");
    // The count is still 1: the refusal is reported once, and the change of scene adds no error of
    // its own.
    EXPECT_EQ(errors(), 1u);
    TearDown();
  }
}

TEST_F(LevelSetupTest, TheDirectorPublishesItsLevelWhileItsSceneLasts) {
  EXPECT_EQ(level_in_play::road_level(), std::nullopt);
  load_level(1);
  EXPECT_EQ(level_in_play::road_level(), 1);
  // Loading the scene again ends one director and starts another. If the old one cleared the level
  // after the new one had published it, the next check would find nothing.
  world().scenes().load_now("GamePlay");
  EXPECT_EQ(level_in_play::road_level(), 1) << "the new director publishes the same level";
  world().scenes().load_now("MainMenu");
  EXPECT_EQ(level_in_play::road_level(), std::nullopt) << "no director once the scene ended";
}

TEST_F(LevelSetupTest, TheLevelInPlayIsTheDirectorsOwnFieldNotACopy) {
  GameManager& director = load_level(1);
  EXPECT_EQ(level_in_play::stored_level(world()), 1);
  // Only the director's field changes, so the two readers now part: road_level() follows the field
  // to 4 while stored_level() still gives the saved 1.
  set_field(director, "levelno", 4);  // as the protocol's `set` would
  EXPECT_EQ(level_in_play::road_level(), 4) << "the controls read what the director holds";
  EXPECT_EQ(level_in_play::stored_level(world()), 1) << "the store keeps the menu's choice";
}

TEST_F(LevelSetupTest, EveryLevelPlaysItsOpeningToTheEndWithoutErrors) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    SetUp();
    GameManager& director = load_level(level);
    // Long enough for every opening to finish, as the count of 0 below requires. It uses at most
    // 65 of the 480 seconds, so no level can run out of time meanwhile.
    run_for(65.0f);
    EXPECT_EQ(world().sequences().running_count(&director), 0u);
    EXPECT_EQ(errors(), 0u);
    expect_states({"rcc_c shown", "rcc_canvs shown", "Black_Panel hidden", "Skip_Btn hidden"});
    TearDown();
  }
}

}  // namespace
