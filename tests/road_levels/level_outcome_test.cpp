// Completing and failing a level: the outcome guard and the saved counters,
// on a small result screen built in code.

#include <string>

#include <gtest/gtest.h>

#include "road_scene.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"

namespace {

namespace keys = progress_keys;

// Builds the result screen without a scene file. The two panel pointers refer to the screen made
// by the latest start_level() call, so they must be read before the world is set up again.
class LevelOutcomeTest : public testing_support::GameTest {
 protected:
  engine::Preferences& prefs() { return world().service<engine::Preferences>(); }

  /// A result screen whose scene started with "level" = `level`.
  GP_Manager& start_level(int level) {
    // The level is stored before the component exists, because the screen reads it once, when it
    // starts.
    prefs().set_int(keys::level, level);
    engine::Object& root = world().create_object("Result_Screens");
    complete_ = &panel("Complete_Panel");
    failed_ = &panel("Failed_Panel");
    GP_Manager& gp = root.add_component<GP_Manager>();
    gp.Complete_Panel = complete_;
    gp.Failed_Panel = failed_;
    gp.Pause_Panel = &panel("Pause_Panel");
    gp.Ques_Panel = &panel("Ques_Panel");
    // The controller starts in this frame, after its panels have been assigned.
    step();
    return gp;
  }

  // Panels begin hidden, so one found active after an outcome was raised by that outcome.
  engine::Object& panel(const char* name) {
    engine::Object& made = world().create_object(name);
    made.set_active(false);
    return made;
  }

  engine::Object* complete_ = nullptr;
  engine::Object* failed_ = nullptr;
};

// Winning level n moves a counter to n + 1 only if it equals n, and adds 1000 cash each time. The
// second counter ignores first-mode levels: in the first row it equals level 0 and still stays 0.
// Level 10 is special, as it lifts that counter from 0 straight to 11. Cash stops at the top of an
// int: 2147482648 + 1000 would be one too many, so it is held at 2147483647.
TEST_F(LevelOutcomeTest, CompletionRaisesTheCountersThatEqualTheLevel) {
  struct Case {
    int level;
    int unlocked, unlocked_1, cash;                    // before
    int unlocked_after, unlocked_1_after, cash_after;  // after
  };
  // clang-format off
  const Case cases[] = {
      {0,  0,  0,  0,     1,  0,  1000},   // fresh install
      {3,  3,  0,  0,     4,  0,  1000},   // the newest first-mode level
      {3,  5,  0,  1000,  5,  0,  2000},   // a replay
      {9,  9,  0,  0,     10, 0,  1000},
      {10, 10, 0,  0,     11, 11, 1000},   // the first second-mode level opens level 11
      {10, 4,  11, 0,     4,  11, 1000},   // again later: unchanged
      {10, 4,  15, 0,     4,  15, 1000},
      {11, 11, 11, 0,     12, 12, 1000},   // both counters keep climbing in order
      {12, 4,  11, 0,     4,  11, 1000},   // level 11 not yet won
      {14, 4,  12, 0,     4,  12, 1000},
      {19, 19, 19, 5000,  20, 20, 6000},
      {4,  4,  0,  2147483647, 5, 0, 2147483647},  // at the top: held, not wrapped
      {5,  5,  0,  2147482648, 6, 0, 2147483647},
      {6,  6,  0,  2147482647, 7, 0, 2147483647},  // exactly reaches the top
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", LevelsUnlocked " +
                 std::to_string(c.unlocked) + ", LevelsUnlocked_1 " + std::to_string(c.unlocked_1));
    // Each row needs its own world and empty preferences, so the pair is called by hand inside the
    // pair that gtest runs around the test. TearDown therefore runs twice in a row at the end and
    // must allow for that.
    SetUp();
    prefs().set_int(keys::LevelsUnlocked, c.unlocked);
    prefs().set_int(keys::LevelsUnlocked_1, c.unlocked_1);
    prefs().set_int(keys::cash, c.cash);
    GP_Manager& gp = start_level(c.level);
    gp.CompleteFun();
    EXPECT_EQ(prefs().get_int(keys::LevelsUnlocked), c.unlocked_after);
    EXPECT_EQ(prefs().get_int(keys::LevelsUnlocked_1), c.unlocked_1_after);
    EXPECT_EQ(prefs().get_int(keys::cash), c.cash_after);
    EXPECT_TRUE(complete_->active_self());
    EXPECT_FALSE(failed_->active_self());
    EXPECT_TRUE(road_tests::bool_field(gp, "iscmplete"));
    TearDown();
  }
}

TEST_F(LevelOutcomeTest, CompletionIsLeftToTheStoreToWrite) {
  GP_Manager& gp = start_level(3);
  // Empties the queue of the writes made during set-up, so that the count below can only come from
  // the completion.
  prefs().store().commit_pending();
  gp.CompleteFun();
  EXPECT_GT(prefs().store().pending_count(), 0u) << "nothing is flushed on completion";
  EXPECT_EQ(world().time().time_scale(), 1.0f);
}

TEST_F(LevelOutcomeTest, TheFirstOutcomeWins) {
  {
    SCOPED_TRACE("complete, then fail and complete again");
    // LevelsUnlocked is still 0 here, so winning level 3 pays but opens nothing. A second payment
    // would show as 2000.
    GP_Manager& gp = start_level(3);
    gp.CompleteFun();
    gp.FailFun();
    gp.CompleteFun();
    EXPECT_TRUE(complete_->active_self());
    EXPECT_FALSE(failed_->active_self());
    EXPECT_EQ(prefs().get_int(keys::cash), 1000);
    EXPECT_EQ(prefs().get_int(keys::LevelsUnlocked), 0) << "3 was not the newest level";
  }
  // Clears the saved counters too; the 1000 cash from the first block would otherwise break the
  // check for 0 below.
  SetUp();
  {
    SCOPED_TRACE("fail, then complete");
    prefs().set_int(keys::LevelsUnlocked, 3);
    GP_Manager& gp = start_level(3);
    // The counter equals the level, so a completion that got past the failure would raise it to 4
    // and pay 1000.
    gp.FailFun();
    gp.CompleteFun();
    gp.FailFun();
    EXPECT_TRUE(failed_->active_self());
    EXPECT_FALSE(complete_->active_self());
    EXPECT_EQ(prefs().get_int(keys::cash), 0);
    EXPECT_EQ(prefs().get_int(keys::LevelsUnlocked), 3);
    EXPECT_FALSE(road_tests::bool_field(gp, "iscmplete"));
  }
}

TEST_F(LevelOutcomeTest, TheLevelIsReadWhenTheScreenStarts) {
  GP_Manager& gp = start_level(7);
  prefs().set_int(keys::level, 2);  // the menu's choice is read once, at start
  // Unlike the level, the counter is read on completion: 7 matches the level held since the start
  // and becomes 8. Had the level been read again as 2, it would have stayed at 7.
  prefs().set_int(keys::LevelsUnlocked, 7);
  gp.CompleteFun();
  EXPECT_EQ(prefs().get_int(keys::LevelsUnlocked), 8);
  EXPECT_EQ(road_tests::int_field(gp, "levelno"), 7);
}

TEST_F(LevelOutcomeTest, OnlyTheFirstScreenRegisters) {
  GP_Manager& first = start_level(1);
  EXPECT_EQ(GP_Manager::_instance.get(), &first);
  world().create_object("Another").add_component<GP_Manager>();
  step();
  EXPECT_EQ(GP_Manager::_instance.get(), &first);
  // The second controller is still in the world, but it does not take the place of the first.
  first.object().destroy();
  step();
  EXPECT_FALSE(GP_Manager::_instance) << "a controller that is gone reads as empty";
}

}  // namespace
