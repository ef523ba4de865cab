// The skip routine, pressed during the opening cinematics of the real scene.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "road_scene.h"

namespace {

// Checks the state a skip leaves behind at once and, for four levels, again long afterwards, when
// a leftover part of the opening would have shown itself.
class SkipTest : public road_tests::RoadSceneTest {
 protected:
  /// Every caption hidden and every sound but `end_sound` silent.
  void expect_quiet_and_uncaptioned(std::size_t end_sound) {
    // Covers captions 0 to 16 and, below, sounds 0 to 31. If a list in the scene gets shorter, the
    // lookup throws; entries added past these bounds are not looked at, so the numbers must grow
    // with the lists.
    for (std::size_t i = 0; i < 17; ++i) {
      EXPECT_FALSE(
          director_object("Level_wise_image_text[" + std::to_string(i) + "]").active_self())
          << "caption " << i;
    }
    for (std::size_t i = 0; i < 32; ++i) {
      // The comparison works both ways: the end sound has to be playing and the other entries must
      // not be.
      EXPECT_EQ(director_audio("levelWise[" + std::to_string(i) + "]").is_playing(), i == end_sound)
          << "levelWise " << i;
    }
  }
  /// The cinematic shots, all hidden and gathered into `Animation`.
  void expect_shots_hidden() {
    engine::Object& shots = object("/Cinematics");
    // The sizes are compared first because the loop indexes the list by child number; a shorter
    // list would be read past its end.
    ASSERT_EQ(director().Animation.size(), shots.child_count());
    for (std::size_t i = 0; i < shots.child_count(); ++i) {
      // Compares identity and order, so each entry must be the very child at that position, not
      // just one like it.
      EXPECT_EQ(director().Animation[i].get(), &shots.child(i));
      EXPECT_FALSE(shots.child(i).active_self()) << shots.child(i).name();
    }
  }
};

// Filled by position in the table below, so the order of the members matters.
struct SkipCase {
  int level;
  std::size_t end_sound;                 // the levelWise entry the routine plays for this level
  std::vector<std::string_view> paused;  // sounds that step 1 had started
  std::vector<std::string_view> end_state;
};

TEST_F(SkipTest, SkipDuringTheFirstShotSetsTheLevelsEndState) {
  // These states are the same for the four levels in the table; what differs per level is kept in
  // its own row.
  const std::vector<std::string_view> common = {
      "Skip_Btn hidden",     "Black_Panel hidden", "rcc_c shown",       "rcc_canvs shown",
      "Gp_Music[1] playing", "Lvl_18[3] shown",    "Road_Roller shown", "Road_roller_17 shown",
      "Con_Box shown",       "Lvl_18[1] hidden",   "Lvl_18[0] shown",   "Lvl_18[2] shown",
      "Level_20_[1] shown",
  };
  // In the row for level 14, for example, entries 1 and 16 of levelWise must be paused by the
  // skip, entry 31 must take over, and the water button must be shown while the drill and cement
  // buttons are hidden.
  const SkipCase cases[] = {
      {10,
       28,
       {"levelWise[0] paused"},
       {"Drill_lvl_12 hidden", "Water_truck_lv_15 hidden", "Cement_Material_btn hidden"}},
      {11,
       26,
       {"levelWise[6] paused"},
       {"Drill_lvl_12 shown", "Con_Box kinematic", "Env_object[0] shown",
        "Level_12_Start_Animation[3] shown", "Water_truck_lv_15 hidden",
        "Cement_Material_btn hidden"}},
      {14,
       31,
       {"levelWise[1] paused", "levelWise[16] paused"},
       {"Water_truck_lv_15 shown", "Water_truck_lvl_15 kinematic", "Drill_lvl_12 hidden",
        "Cement_Material_btn hidden"}},
      {15,
       29,
       {"levelWise[1] paused", "levelWise[18] paused"},
       {"Cement_Material_btn shown", "Mixer_truck_lv_16 kinematic", "Drill_lvl_12 hidden",
        "Water_truck_lv_15 hidden"}},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Each row gets its own set-up and the matching teardown at the end of the loop body, in
    // addition to the pair the test framework runs around the whole test.
    SetUp();
    GameManager& gm = load_level(c.level);
    advance_to(3.0);
    // Without the button on screen this would not be the situation a player can skip from, so the
    // row stops here.
    ASSERT_TRUE(director_object("Skip_Btn").active_self());
    gm.Skip("skip");

    EXPECT_EQ(world().sequences().running_count(&gm), 0u);
    expect_states(common);
    // Checked only right after the skip; the later round asks merely that these sounds are not
    // playing.
    expect_states(c.paused);
    expect_states(c.end_state);
    expect_quiet_and_uncaptioned(c.end_sound);
    expect_shots_hidden();
    // The count is remembered because a sound that was started a second time would still look the
    // same to is_playing.
    const int end_plays =
        director_audio("levelWise[" + std::to_string(c.end_sound) + "]").play_count();

    // The cinematic is over: nothing of it comes back later.
    run_for(70.0f);
    expect_states(common);
    expect_states(c.end_state);
    expect_quiet_and_uncaptioned(c.end_sound);
    EXPECT_EQ(director_audio("levelWise[" + std::to_string(c.end_sound) + "]").play_count(),
              end_plays);
    EXPECT_TRUE(gm.m_startTimer) << "the skip leaves the timer running";
    EXPECT_EQ(errors(), 0u);
    TearDown();
  }
}

TEST_F(SkipTest, OnlyTheExactButtonNameSkips) {
  GameManager& gm = load_level(13);
  advance_to(3.0);
  // Near misses of the accepted name: other capitals, a space before or after it, no text, and one
  // letter too many.
  for (const char* name : {"Skip", "SKIP", "skip ", " skip", "", "skipp"}) {
    SCOPED_TRACE(name);
    gm.Skip(name);
    // The opening must still be running exactly once, so a refused name neither stops it nor
    // starts another.
    EXPECT_EQ(world().sequences().running_count(gm, "Level_14_Start_aniamtion___"), 1u);
    expect_states({"Skip_Btn shown", "Level_wise_image_text[7] shown", "levelWise[14] playing",
                   "rcc_c hidden"});
  }
  // The right name works from the same state, which shows that the refusals above came from the
  // names alone.
  gm.Skip("skip");
  expect_states({"Skip_Btn hidden", "Level_wise_image_text[7] hidden", "levelWise[14] paused",
                 "rcc_c shown"});
}

TEST_F(SkipTest, SkipRewardSkipsWithoutAName) {
  GameManager& gm = load_level(19);
  advance_to(3.0);
  // Expected to end in the same kind of state as the named skip, though it has no name to compare.
  gm.Skip_Reward();
  EXPECT_EQ(world().sequences().running_count(&gm), 0u);
  expect_states({"Skip_Btn hidden", "Level_20_[1] shown", "Level_wise_image_text[16] hidden",
                 "levelWise[25] paused", "Gp_Music[1] playing", "rcc_c shown"});
}

TEST_F(SkipTest, SkipDuringACutDoesNotLeaveTheScreenBlack) {
  GameManager& gm = load_level(10);
  advance_to(10.5);  // the cut between the two shots, with the skip button up
  expect_states({"Black_Panel shown", "Skip_Btn shown"});
  gm.Skip("skip");
  // The stopped sequence can no longer lift the black panel itself, so the skip has to hide it.
  // The end sound is entry 28, as in the table row for level 10.
  expect_states({"Black_Panel hidden", "rcc_c shown", "levelWise[28] playing"});
}

}  // namespace
