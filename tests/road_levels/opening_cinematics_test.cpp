// The opening cinematics, watched at chosen moments of the real scene. The
// moments lie inside the waits, away from the steps.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "road_scene.h"

namespace {

using road_tests::real_field;

// Plays the opening cinematics of the road levels and checks the scene at chosen times against
// lists of expected states. kCinematics gives the sequence name, its length and its moments for
// each level; one loop loads the level, moves game time forward to each moment and hands the
// states to expect_states. A state is a short text, an object's name followed by the condition it
// must be in, so a shot is described by data and not by code. Two further tests drive single cases
// by hand: a pause inside a wait, and CutOne, which set-up does not start.
struct Moment {
  double time;  // scaled seconds since the level was loaded
  std::vector<std::string_view> states;
};

// length is the game time at which the sequence has run out: before it one instance must be
// running, after it none. For level 10, the moment at 25.5 lies before 26.0 and expects one, while
// 26.5 expects none. Keep the moments in rising order, because time is only moved forward from one
// to the next, and keep them off the length itself, where rounding would decide the outcome.
struct Cinematic {
  int level;
  const char* sequence;
  double length;
  std::vector<Moment> moments;
};

// The state half a second in, shared by the levels that open alike. Level 11 has its own list,
// which adds Env_object[0] and leaves out the skip button and the music. This must stay above
// kCinematics, which copies it while the globals of this file are initialised from top to bottom.
const std::vector<std::string_view> kCutIn = {"rcc_c hidden", "rcc_canvs hidden",
                                              "Black_Panel shown", "Skip_Btn hidden",
                                              "Gp_Music[1] silent"};

// Builds the moment that levels 13, 14, 15, 16 and 18 have in common, with voice, caption and shot
// left to the caller. The views are stored without copying their text, so pass string literals; a
// temporary std::string would be gone by the time the table is read.
Moment short_opening_first_shot(std::string_view voice, std::string_view caption,
                                std::string_view shot) {
  // levelWise[1] and the voice must both be playing here, so starting one may not cut off the
  // other.
  return {9.0,
          {"Black_Panel hidden", "Skip_Btn shown", "levelWise[1] playing", voice, caption, shot,
           "rcc_c hidden", "Gp_Music[1] silent"}};
}

// Level 12 has no row because set-up starts no cinematic there. Row order does not matter, since
// each row gets a newly loaded scene. "paused" and "stopped" are different expectations: at 17.5 s
// levelWise[1] is stopped on level 13 but paused on level 15. Many moments sit close to either
// side of a change, such as 17.5 and 18.5 around an end at 18.0, so altering a wait in a sequence
// means altering its length and the later moments here.
const Cinematic kCinematics[] = {
    {10,
     "Level_11_Start_Animation__",
     26.0,
     {{0.5, kCutIn},
      {5.0,
       {"Black_Panel hidden", "Skip_Btn shown", "Level_11_Start_Animation shown",
        "Level_11_Camera_Animation shown", "levelWise[0] playing",
        "Level_wise_image_text[0] shown"}},
      {10.5,
       {"Level_wise_image_text[0] hidden", "Level_11_Camera_Animation hidden", "Black_Panel shown",
        "Skip_Btn shown"}},
      {20.0,
       {"Black_Panel hidden", "Level_wise_image_text[1] shown",
        "Level_11_Helicopter_Animation shown", "levelWise[1] playing", "levelWise[2] playing"}},
      {25.5,
       {"levelWise[1] paused", "Level_wise_image_text[1] hidden", "Level_11_Start_Animation hidden",
        "Skip_Btn hidden", "Black_Panel shown", "rcc_c hidden"}},
      {26.5,
       {"Black_Panel hidden", "levelWise[28] playing", "Gp_Music[1] playing", "rcc_canvs shown",
        "rcc_c shown"}}}},
    {11,
     "Level_12_Start_Animation__",
     63.5,
     {{0.5, {"rcc_c hidden", "rcc_canvs hidden", "Env_object[0] hidden", "Black_Panel shown"}},
      {3.0,
       {"Black_Panel hidden", "Skip_Btn shown", "Level_12_Start_Animation[0] shown",
        "Level_12_Start_Animation[1] shown", "Level_12_Start_Animation[3] hidden",
        "levelWise[6] playing"}},
      {8.0, {"Level_wise_image_text[3] shown", "levelWise[7] playing"}},
      {15.0, {"Level_wise_image_text[3] hidden", "levelWise[8] playing"}},
      {23.5, {"Level_12_Start_Animation[1] hidden", "Black_Panel shown"}},
      {26.0,
       {"Black_Panel hidden", "Level_12_Start_Animation[2] shown", "levelWise[9] playing",
        "Level_wise_image_text[4] shown"}},
      {35.0, {"Level_wise_image_text[4] hidden", "levelWise[10] playing"}},
      {47.0, {"Level_12_Start_Animation[2] hidden", "Black_Panel shown"}},
      {50.0,
       {"Black_Panel hidden", "Level_12_Start_Animation[4] shown",
        "Level_12_Start_Animation[3] shown", "levelWise[1] playing", "levelWise[12] playing",
        "Level_wise_image_text[5] shown"}},
      {58.0, {"Level_12_Start_Animation[5] hidden", "Skip_Btn shown"}},
      {63.0,
       {"levelWise[1] paused", "Level_wise_image_text[5] hidden",
        "Level_12_Start_Animation[0] hidden", "Skip_Btn hidden", "Black_Panel shown",
        "Drill_lvl_12 hidden"}},
      {64.0,
       {"Black_Panel hidden", "Drill_lvl_12 shown", "rcc_canvs shown", "rcc_c shown",
        "Env_object[0] shown", "Con_Box shown", "Con_Box kinematic", "Gp_Music[1] playing",
        "levelWise[26] playing", "Level_12_Start_Animation[4] shown",
        "Level_12_Start_Animation[3] shown", "Level_12_Start_Animation[0] hidden",
        "Level_12_Start_Animation[1] hidden", "Level_12_Start_Animation[2] hidden"}}}},
    {13,
     "Level_14_Start_aniamtion___",
     18.0,
     {{0.5, kCutIn},
      short_opening_first_shot("levelWise[14] playing", "Level_wise_image_text[7] shown",
                               "Level_14_Start_aniamtion_ shown"),
      {17.5,
       {"levelWise[1] stopped", "Level_wise_image_text[7] hidden",
        "Level_14_Start_aniamtion_ hidden", "Skip_Btn hidden", "Black_Panel shown"}},
      {18.5, {"Black_Panel hidden", "rcc_canvs shown", "rcc_c shown", "Gp_Music[1] playing"}}}},
    {14,
     "Level_15_Start_aniamtion___",
     18.0,
     {{0.5, kCutIn},
      short_opening_first_shot("levelWise[16] playing", "Level_wise_image_text[9] shown",
                               "Level_15_Start_aniamtion_ shown"),
      {17.5,
       {"levelWise[1] stopped", "Level_wise_image_text[9] hidden",
        "Level_15_Start_aniamtion_ hidden", "Skip_Btn hidden", "Black_Panel shown",
        "Water_truck_lv_15 hidden"}},
      {18.5,
       {"Black_Panel hidden", "rcc_canvs shown", "rcc_c shown", "Water_truck_lv_15 shown",
        "levelWise[31] playing", "Water_truck_lvl_15 kinematic", "Gp_Music[1] playing"}}}},
    {15,
     "Level_16_Start_aniamtion___",
     18.0,
     {{0.5, kCutIn},
      short_opening_first_shot("levelWise[18] playing", "Level_wise_image_text[11] shown",
                               "Level_16_Start_aniamtion_ shown"),
      {17.5,
       {"levelWise[1] paused", "Level_wise_image_text[11] hidden",
        "Level_16_Start_aniamtion_ hidden", "Skip_Btn hidden", "Black_Panel shown"}},
      {18.5,
       {"Black_Panel hidden", "rcc_canvs shown", "rcc_c shown", "Cement_Material_btn shown",
        "Mixer_truck_lv_16 kinematic", "levelWise[29] playing", "Gp_Music[1] playing"}}}},
    {16,
     "Level_17_Start_aniamtion___",
     18.0,
     {{0.5, kCutIn},
      short_opening_first_shot("levelWise[20] playing", "Level_wise_image_text[13] shown",
                               "Level_17_Starting_Animation shown"),
      {17.5,
       {"levelWise[1] paused", "Level_wise_image_text[13] hidden",
        "Level_17_Starting_Animation hidden", "Skip_Btn hidden", "Black_Panel shown",
        "Road_roller_17 hidden"}},
      {18.5,
       {"Black_Panel hidden", "Road_roller_17 shown", "rcc_canvs shown", "rcc_c shown",
        "Gp_Music[1] playing"}}}},
    {18,
     "Level_17_Start_aniamtion___",
     18.0,  // level 16's cinematic, replayed
     {{0.5, kCutIn},
      short_opening_first_shot("levelWise[20] playing", "Level_wise_image_text[13] shown",
                               "Level_17_Starting_Animation shown"),
      {18.5,
       {"Black_Panel hidden", "Road_roller_17 shown", "rcc_c shown", "levelWise[1] paused",
        "Gp_Music[1] playing"}}}},
    {17,
     "Level_18_Start_aniamtion___",
     18.5,
     {{0.5, kCutIn},
      {7.0,
       {"Black_Panel hidden", "Skip_Btn shown", "levelWise[1] playing", "levelWise[23] playing",
        "Level_wise_image_text[15] shown", "Level_18_Starting_Animation shown", "Lvl_18[1] shown"}},
      {15.0,
       {"levelWise[23] stopped", "Level_wise_image_text[15] hidden", "levelWise[1] stopped",
        "levelWise[24] playing", "Skip_Btn shown"}},
      {18.0,
       {"levelWise[24] paused", "Level_18_Starting_Animation hidden", "Lvl_18[3] shown",
        "Skip_Btn hidden", "Black_Panel shown"}},
      {19.0,
       {"Black_Panel hidden", "rcc_canvs shown", "rcc_c shown", "Lvl_18[1] hidden",
        "Lvl_18[0] shown", "Lvl_18[2] shown", "Lvl_18[3] shown", "levelWise[24] paused",
        "Gp_Music[1] playing"}}}},
    {19,
     "Level_20_Start_aniamtion___",
     13.0,
     {{0.5, kCutIn},
      {6.0,
       {"Black_Panel hidden", "Skip_Btn shown", "Level_20_[0] shown", "Level_20_[1] hidden",
        "levelWise[1] playing", "levelWise[25] playing", "Level_wise_image_text[16] shown"}},
      {12.5,
       {"Level_20_[0] hidden", "Level_20_[1] shown", "levelWise[1] stopped",
        "Level_wise_image_text[16] hidden", "Skip_Btn hidden", "Black_Panel shown"}},
      {13.5, {"Black_Panel hidden", "rcc_canvs shown", "rcc_c shown", "Gp_Music[1] playing"}}}},
};

class OpeningCinematicsTest : public road_tests::RoadSceneTest {};

TEST_F(OpeningCinematicsTest, EachCinematicStepsThroughItsShots) {
  for (const Cinematic& cinematic : kCinematics) {
    SCOPED_TRACE("level " + std::to_string(cinematic.level) + " " + cinematic.sequence);
    SetUp();
    GameManager& gm = load_level(cinematic.level);
    for (const Moment& moment : cinematic.moments) {
      SCOPED_TRACE("at " + std::to_string(moment.time) + " s");
      advance_to(moment.time);
      const bool running = moment.time < cinematic.length;
      // Counting by name and comparing with 1 catches a cinematic that ends early, runs over or
      // was started twice.
      EXPECT_EQ(world().sequences().running_count(gm, cinematic.sequence), running ? 1u : 0u);
      expect_states(moment.states);
    }
    // Read once after the last moment, so an error logged at any step of the cinematic up to there
    // fails the row.
    EXPECT_EQ(errors(), 0u);
    TearDown();
  }
}

// The black panel of this opening goes away between 0.9 s and 1.1 s of game time. A wait that
// counted real time would run out during the long pause, so the panel still being shown afterwards
// proves that waits follow the time scale.
TEST_F(OpeningCinematicsTest, APauseDuringAWaitLengthensTheCinematic) {
  GameManager& gm = load_level(13);
  advance_to(0.5);
  world().time().set_time_scale(0.0f);
  step(600);  // ten real seconds
  expect_states({"Black_Panel shown", "Skip_Btn hidden"});
  world().time().set_time_scale(1.0f);
  // 24 frames of a sixtieth add 0.4 s to the 0.5 s from before the pause; the 12 frames after that
  // add 0.2 s and cross the end of the wait.
  step(24);  // 0.9 s of game time so far
  expect_states({"Black_Panel shown", "Skip_Btn hidden"});
  step(12);  // 1.1 s
  expect_states({"Black_Panel hidden", "Skip_Btn shown", "levelWise[14] playing"});
  // The pause must neither end the sequence nor start another. The tolerance on the timer below
  // allows for rounding over the 66 frames that took time off.
  EXPECT_EQ(world().sequences().running_count(gm, "Level_14_Start_aniamtion___"), 1u);
  // The level timer counts game time too.
  EXPECT_NEAR(real_field(gm, "m_leftTime"), 480.0 - 1.1, 1e-3);
}

TEST_F(OpeningCinematicsTest, CutOneShowsTheFirstObjectiveAfterItsShot) {
  GameManager& gm = load_level(0);
  // Level 0 starts behind Objective_Panel[0]. Confirming it first hides the panel, so its return
  // at the end has to come from CutOne.
  gm.Objective_P1_ok();
  // The states below are checked without a frame in between, so the first part of the sequence has
  // to run inside start_sequence. If it does not start, the ASSERT ends the test, as the later
  // times would mean nothing.
  ASSERT_TRUE(gm.start_sequence("CutOne"));
  expect_states(
      {"rcc_canvs hidden", "CutScene_C shown", "rcc_c hidden", "Objective_Panel[0] hidden"});
  // Times count from the level load, and no frame has been stepped since, so they are also times
  // into CutOne. The panel must come up between 24.5 s and 25.5 s.
  advance_to(24.5);
  expect_states({"Objective_Panel[0] hidden", "CutScene_C shown"});
  advance_to(25.5);
  // The sequence ends with the cut still in place: CutScene_C stays shown and rcc_c hidden until
  // the objective is confirmed.
  EXPECT_EQ(world().sequences().running_count(&gm), 0u);
  expect_states({"Objective_Panel[0] shown", "CutScene_C shown", "rcc_c hidden"});

  // Confirming the objective undoes the cut.
  gm.Objective_P1_ok();
  expect_states(
      {"Objective_Panel[0] hidden", "rcc_canvs shown", "CutScene_C hidden", "rcc_c shown"});
  EXPECT_TRUE(gm.m_startTimer);
}

}  // namespace
