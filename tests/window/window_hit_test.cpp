// The window's own hit test on the real menu: whatever is drawn on top
// takes the tap, so a locked mode or level is never entered through its lock.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/render/ui/ui_layout.h"
#include "window_game.h"

namespace {

using window_test::WindowGame;

class MenuHitTest : public ::testing::Test {
 protected:
  void show_only(const std::string& panel) {
    for (const char* p :
         {"/Canvas/Main_Menu_Panel", "/Canvas/Mode_Selection", "/Canvas/Level_Selection_1",
          "/Canvas/Level_Selection_2", "/Canvas/Level_Selection_3"}) {
      game_.find(p)->set_active(false);
    }
    game_.find(panel)->set_active(true);  // a level panel's locks set themselves again
    game_.frames(1);
  }
  /// What a finger at the centre of the button at `path` reaches: the path
  /// of that button, or "" for nothing.
  std::string tap_at_centre_of(const std::string& path) {
    float x = 0;
    float y = 0;
    EXPECT_TRUE(game_.centre_of(path, x, y)) << path << " is not drawn";
    const auto& fit = game_.session().fit();
    const auto hit =
        render::button_at(game_.session().ui(), fit.to_canvas_x(x), fit.to_canvas_y(y));
    return hit ? hit->object().path() : std::string();
  }

  WindowGame game_;
};

TEST_F(MenuHitTest, AModeUnderItsLockTakesNoTapUntilTheLockIsGone) {
  game_.load("MainMenu");
  show_only("/Canvas/Mode_Selection");
  for (const auto& [mode, lock] :
       {std::pair{"/Canvas/Mode_Selection/Mode_2", "/Canvas/Mode_Selection/Mode_Lock_1"},
        std::pair{"/Canvas/Mode_Selection/Mode_3", "/Canvas/Mode_Selection/Mode_Lock_2"}}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(game_.find(lock)->active_in_hierarchy());
    EXPECT_EQ(tap_at_centre_of(mode), "");
    game_.find(lock)->set_active(false);  // as the reward does
    game_.frames(1);
    EXPECT_EQ(tap_at_centre_of(mode), mode);
  }
}

TEST_F(MenuHitTest, ALockedLevelButtonTakesNoTapAndAnOpenOneDoes) {
  game_.load("MainMenu");
  struct Panel {
    const char* path;
    int first;
    int last;
    const char* key;
    int open_all;
    const char* name_prefix;
  };
  const Panel panels[] = {
      {"/Canvas/Level_Selection_1", 1, 9, "LevelsUnlocked", 9, "Levels/"},
      {"/Canvas/Level_Selection_2", 11, 19, "LevelsUnlocked_1", 19, "Levels/"},
  };
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.path);
    show_only(panel.path);
    for (int level = panel.first; level <= panel.last; ++level) {
      const std::string button =
          std::string(panel.path) + "/" + panel.name_prefix + std::to_string(level);
      EXPECT_EQ(tap_at_centre_of(button), "") << button;
    }
    game_.set_pref(panel.key, panel.open_all);
    show_only(panel.path);
    for (int level = panel.first; level <= panel.last; ++level) {
      const std::string button =
          std::string(panel.path) + "/" + panel.name_prefix + std::to_string(level);
      EXPECT_EQ(tap_at_centre_of(button), button);
    }
  }
}

}  // namespace
