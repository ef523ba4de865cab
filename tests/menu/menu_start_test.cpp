// What the menu shows when it starts: locks, first-run markers, cash, and
// the return path into the next road level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_manager.h"
#include "state/progress_keys.h"

namespace menu_tests {
namespace {

using MenuStartTest = MenuSceneTest;

// No preference is set beforehand, so the values read below come from the menu's own start.
TEST_F(MenuStartTest, AFreshInstallShowsTheLocksWritesTheMarkersAndNoCash) {
  MM_Manager& manager = load_menu();
  EXPECT_EQ(errors(), 0u);
  EXPECT_TRUE(shown(paths::mode_lock_1));
  EXPECT_TRUE(shown(paths::mode_lock_2));
  EXPECT_EQ(prefs().get_int(progress_keys::levelpassed), 1);
  EXPECT_EQ(prefs().get_int(progress_keys::boolDataName), 1);
  // The field is read by its name and held as a 64-bit integer; std::get throws if it holds
  // another type.
  EXPECT_EQ(std::get<std::int64_t>(get_field(manager, "L_11").data), 1);
  EXPECT_EQ(label(paths::cash), "0");
  // A plain start shows only the main menu.
  EXPECT_TRUE(shown(paths::main_menu));
  for (auto panel : {paths::mode_selection, paths::levels_1, paths::levels_2, paths::levels_3,
                     paths::exit_panel, paths::loading, paths::ad_cover}) {
    EXPECT_FALSE(shown(panel)) << panel;
  }
  // Nothing loads: "IsNext" was never written.
  step(5);
  EXPECT_EQ(world().scenes().pending_background_load(), nullptr);
  EXPECT_EQ(active_scene(), "MainMenu");
}

// The value 2 shows that the lock is tested for exactly 1, not for any value other than 0.
TEST_F(MenuStartTest, OnlyTheValueOneRemovesAModeLock) {
  struct Case {
    int stored;
    bool lock_shown;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
    // Stored before load_menu, because the locks are set when the scene starts; loading again for
    // each case makes that start run afresh.
    prefs().set_int(progress_keys::modelocked, c.stored);
    prefs().set_int(progress_keys::modelocked2, c.stored);
    load_menu();
    EXPECT_EQ(shown(paths::mode_lock_1), c.lock_shown) << "modelocked = " << c.stored;
    EXPECT_EQ(shown(paths::mode_lock_2), c.lock_shown) << "modelocked2 = " << c.stored;
  }
}

TEST_F(MenuStartTest, TheCashLabelShowsTheStoredCash) {
  prefs().set_int(progress_keys::cash, 23000);
  load_menu();
  EXPECT_EQ(label(paths::cash), "23000");
}

// The first switch is due at 15 s and the next at 25 s. The checks fall at 15.1 s and 25.1 s, so
// the small margin keeps them clear of the frame on which the switch happens.
TEST_F(MenuStartTest, TheBackgroundCinematicsAlternateFifteenAndTenSeconds) {
  const std::string first = "/Background/Cinematic_New";
  const std::string second = "/Background/Cinematic_Old";
  load_menu();
  EXPECT_TRUE(shown(first));
  EXPECT_FALSE(shown(second));
  run_for(15.1f);
  EXPECT_FALSE(shown(first));
  EXPECT_TRUE(shown(second));
  run_for(10.0f);
  EXPECT_TRUE(shown(first)) << "a fresh run after 25 s";
  EXPECT_FALSE(shown(second));
}

// After a level's "Next": "level" still holds the level just played.
struct ReturnCase {
  int played;
  bool loads;       // a level starts loading at once
  int stored;       // "level" afterwards
  bool main_shown;  // the main menu panel is shown, the mode 1 panel hidden
};

// Runs one test body over the table below; each case gets its own fixture, so no stored value
// passes from one to the next.
class ReturnPathTest : public MenuSceneTest, public ::testing::WithParamInterface<ReturnCase> {};

// The start adds one to "level" and loads it, unless the level just played was the last of its
// mode; then "level" stays and the main menu is shown.
TEST_P(ReturnPathTest, TheNextLevelLoadsUnlessAModeHasEnded) {
  const ReturnCase c = GetParam();
  prefs().set_int(progress_keys::level, c.played);
  prefs().set_int(progress_keys::IsNext, 1);
  load_menu();
  EXPECT_EQ(prefs().get_int(progress_keys::level), c.stored);
  // The flag is used up whether or not a level loads, so a later start is not taken for another
  // return.
  EXPECT_EQ(prefs().get_int(progress_keys::IsNext), 0);
  EXPECT_EQ(shown(paths::loading), c.loads);
  // A case with main_shown false skips these checks; it does not claim the opposite.
  if (c.main_shown) {
    EXPECT_TRUE(shown(paths::main_menu));
    EXPECT_FALSE(shown(paths::levels_1));
  }
  step();  // the loading sequence waits one frame before it asks for the scene
  const auto& pending = world().scenes().pending_background_load();
  if (c.loads) {
    // Asserted rather than expected, since the next line follows the pointer.
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->scene_name(), "GamePlay");
  } else {
    EXPECT_EQ(pending, nullptr);
  }
}

// The pairs stand on both sides of each mode's end: 8 goes on to 9 and 18 to 19, while 9 and 19
// stay as they are and load nothing.
INSTANTIATE_TEST_SUITE_P(LevelsAtTheEdges, ReturnPathTest,
                         ::testing::Values(ReturnCase{8, true, 9, true},
                                           ReturnCase{9, false, 9, true},
                                           ReturnCase{18, true, 19, false},
                                           ReturnCase{19, false, 19, true}));

// The first start turns 3 into 4 and clears "IsNext"; the second must then behave as a plain
// start.
TEST_F(MenuStartTest, AfterTheReturnPathAPlainStartLoadsNothing) {
  prefs().set_int(progress_keys::level, 3);
  prefs().set_int(progress_keys::IsNext, 1);
  load_menu();
  EXPECT_EQ(prefs().get_int(progress_keys::level), 4);
  // No step is made between the two loads, so the first menu's loading sequence has not yet asked
  // for its scene. It has to end with that menu, or the steps below would let a late request
  // appear.
  load_menu();
  step(3);
  EXPECT_FALSE(shown(paths::loading));
  EXPECT_EQ(world().scenes().pending_background_load(), nullptr);
}

TEST_F(MenuStartTest, TheReturnPathArrivesInTheNextLevel) {
  prefs().set_int(progress_keys::level, 4);
  prefs().set_int(progress_keys::IsNext, 1);
  load_menu();
  // Long enough for the loading bar to fill and the held scene to be activated.
  run_for(3.0f);
  ASSERT_EQ(active_scene(), "GamePlay");
  EXPECT_EQ(prefs().get_int(progress_keys::level), 5);
  // Read directly, because menu() throws when no controller is registered.
  EXPECT_EQ(MM_Manager::__instnace.get(), nullptr) << "the menu's controller ended with its scene";
}

}  // namespace
}  // namespace menu_tests
