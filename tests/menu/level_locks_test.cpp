// Which road and house level buttons are open, highlighted, locked or offer
// a watch-ad button, read from the stored progress.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu/level_unlock.h"
#include "menu_scene.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"
#include "state/progress_keys.h"

namespace menu_tests {
namespace {

/// How a level button looks: 'H' open and highlighted, 'O' open, 'A' locked
/// and offering its watch-ad button, 'L' locked without it.
class LevelLocksTest : public MenuSceneTest {
 protected:
  // Derives one letter from the button, its lock, its highlight and its ad button, and checks on
  // the way that they agree. The lock is fetched by index, so it has to stay the button's first
  // child. The flags are each object's own, so buttons in a hidden panel can be judged too.
  char look(const std::string& button_path) {
    engine::Object& button = object(button_path);
    const bool open = button.get_component<engine::Button>()->interactable();
    const bool lock_shown = button.child(0).active_self();
    const bool highlighted = button.get_component<engine::Animator>()->enabled();
    const bool offers_ad = object(button_path + "/Watch_Ad").active_self();
    EXPECT_NE(open, lock_shown) << button_path << ": open buttons hide their lock";
    if (open) {
      EXPECT_FALSE(offers_ad) << button_path;
      return highlighted ? 'H' : 'O';
    }
    EXPECT_FALSE(highlighted) << button_path;
    return offers_ad ? 'A' : 'L';
  }
  // Both ends are included: 0 to 9 gives ten letters in level order, so the position of a
  // differing letter names the level.
  std::string road_looks(int first, int last) {
    std::string out;
    for (int level = first; level <= last; ++level) {
      out += look(road_button(level));
    }
    return out;
  }
  std::string house_looks() {
    std::string out;
    for (int house = 0; house < 5; ++house) {
      out += look(house_button(house));
    }
    return out;
  }
};

TEST_F(LevelLocksTest, AFreshInstallOpensTheFirstLevelOfEachMode) {
  load_menu();
  menu().MainMenuFun("LSelect_1");
  EXPECT_EQ(road_looks(0, 9), "HALLLLLLLL");
  menu().MainMenuFun("LBack");
  menu().MainMenuFun("LSelect_2");
  EXPECT_EQ(road_looks(10, 19), "OLLLLLLLLL") << "level 10 is open through firstlevel";
  EXPECT_EQ(house_looks(), "HALLL");
  EXPECT_TRUE(logged("levelnum10", engine::LogLevel::debug));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(LevelLocksTest, TheStoredProgressOpensLevelsUpToItAndOffersTheNext) {
  struct Case {
    int first_mode;
    int second_mode;
    std::string first_looks;
    std::string second_looks;
  };
  // A stored n opens the levels up to n, highlights n and offers n + 1: with 3, levels 0 to 2 are
  // O, 3 is H and 4 is A. The second mode stores the same absolute numbers, so 11 highlights the
  // second button of its panel. At 9 the first panel has no next button left to offer, and at 14
  // not even one to highlight.
  const std::vector<Case> cases = {
      {3, 0, "OOOHALLLLL", "OLLLLLLLLL"},
      {9, 11, "OOOOOOOOOH", "OHALLLLLLL"},
      {14, 20, "OOOOOOOOOO", "OOOOOOOOOO"},
  };
  for (const Case& c : cases) {
    prefs().set_int(progress_keys::LevelsUnlocked, c.first_mode);
    prefs().set_int(progress_keys::LevelsUnlocked_1, c.second_mode);
    load_menu();
    menu().MainMenuFun("LSelect_1");
    EXPECT_EQ(road_looks(0, 9), c.first_looks) << "LevelsUnlocked = " << c.first_mode;
    menu().MainMenuFun("LSelect_2");
    EXPECT_EQ(road_looks(10, 19), c.second_looks) << "LevelsUnlocked_1 = " << c.second_mode;
  }
}

TEST_F(LevelLocksTest, AWatchAdButtonOfAFartherLevelIsLeftAsItWas) {
  prefs().set_int(progress_keys::LevelsUnlocked, 3);
  load_menu();
  // A scene could show it; the lock touches only the next level's button.
  object(road_button(7) + "/Watch_Ad").set_active(true);
  // Opening the panel makes its buttons read the progress, so the button of level 7 has to be
  // shown by hand before this. With 3 stored, only level 4 is next.
  menu().MainMenuFun("LSelect_1");
  EXPECT_TRUE(shown(road_button(7) + "/Watch_Ad"));
  EXPECT_TRUE(shown(road_button(4) + "/Watch_Ad"));
  EXPECT_FALSE(shown(road_button(5) + "/Watch_Ad"));
}

TEST_F(LevelLocksTest, HouseProgressOpensButtonsUpToItAndIsClampedToTheLastHouse) {
  struct Case {
    int stored;
    std::string looks;
    int kept;
  };
  // The last house is 4, so 7 is cut to 4 and written back. Negative values are kept: -1 makes
  // house 0 the next one, which offers its ad, while -3 points at no button and leaves all five
  // locked.
  for (const Case& c : {Case{0, "HALLL", 0}, Case{2, "OOHAL", 2}, Case{4, "OOOOH", 4},
                        Case{7, "OOOOH", 4}, Case{-1, "ALLLL", -1}, Case{-3, "LLLLL", -3}}) {
    prefs().set_int(progress_keys::House_Levels, c.stored);
    MM_Manager& manager = load_menu();
    EXPECT_EQ(house_looks(), c.looks) << "House_Levels = " << c.stored;
    EXPECT_EQ(prefs().get_int(progress_keys::House_Levels), c.kept);
    EXPECT_EQ(manager.currentlevel, c.kept);
    EXPECT_EQ(errors(), 0u) << "House_Levels = " << c.stored;
  }
}

// A small fixture: one level button whose name is not a level number.
class MisnamedButtonTest : public MenuSceneTest {};

TEST_F(MisnamedButtonTest, AButtonNotNamedByANumberStaysLockedWithOneErrorLine) {
  for (const char* name : {"Level_3", "", "3a", "-", "abc"}) {
    // Cleared for each name, so the count of one error below belongs to this name alone.
    engine::log().clear();
    engine::Object& panel = world().create_object("Panel");
    // The panel stays hidden while the button is put together, so its parts and the stored
    // progress are in place before LevelUnlock gets to act on them.
    panel.set_active(false);
    engine::Object& button = world().create_object(name);
    button.set_parent(&panel);
    auto& pressable = button.add_component<engine::Button>();
    auto& highlight = button.add_component<engine::Animator>();
    engine::Object& lock = world().create_object("Lock");
    lock.set_parent(&button);
    // Hidden at first, so finding it shown later proves that the button was actively locked.
    lock.set_active(false);
    button.add_component<LevelUnlock>();
    // With 9 stored, a name wrongly read as level 3 would open its button, so a parse that accepts
    // the leading digit of "3a" fails here.
    prefs().set_int(progress_keys::LevelsUnlocked, 9);
    panel.set_active(true);
    EXPECT_EQ(errors(), 1u) << '"' << name << '"';
    EXPECT_TRUE(logged(button.path())) << '"' << name << '"';
    EXPECT_TRUE(logged("not a decimal level number")) << '"' << name << '"';
    EXPECT_FALSE(pressable.interactable()) << '"' << name << '"';
    EXPECT_FALSE(highlight.enabled()) << '"' << name << '"';
    EXPECT_TRUE(lock.active_self()) << '"' << name << '"';
    world().destroy(panel);
    step();
  }
}

}  // namespace
}  // namespace menu_tests
