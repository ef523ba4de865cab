// The menu's buttons: panels, the play cover, the loading screen, sound and
// links, played on the real menu scene.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "menu_scene.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_manager.h"
#include "platform/device/device.h"
#include "platform/ui/slider.h"
#include "state/progress_keys.h"

namespace menu_tests {
namespace {

// Loads the menu before each test, so each one starts with the main menu panel shown. A test then
// acts through click() or MainMenuFun() and compares which panels are shown.
class NavigationTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    load_menu();
  }
  // The count is a running total, so a test takes it before an action and compares afterwards.
  int clicks() {
    return object("/Audio/Click_Sound").get_component<engine::AudioSource>()->play_count();
  }
  // The panels are always listed in the same order, so two results can be compared whole to show
  // that nothing opened or closed.
  std::vector<bool> panels() {
    std::vector<bool> out;
    for (auto panel : {paths::main_menu, paths::mode_selection, paths::levels_1, paths::levels_2,
                       paths::levels_3, paths::exit_panel, paths::loading, paths::ad_cover}) {
      out.push_back(shown(panel));
    }
    return out;
  }
};

// Names must match exactly. The list tries other letter case, a trailing space, an empty name and
// a number past the three modes; each still plays the click once.
TEST_F(NavigationTest, AnUnknownButtonNameOnlyPlaysTheClick) {
  const std::vector<bool> before = panels();
  for (const char* name : {"play", "PLAY", "Play ", "", "LSelect_4", "yes"}) {
    const int clicked = clicks();
    menu().MainMenuFun(name);
    EXPECT_EQ(clicks(), clicked + 1) << '"' << name << '"';
    EXPECT_EQ(panels(), before) << '"' << name << '"';
  }
  // Runs past the three-second cover, because a play sequence started by mistake could show its
  // effect on the panels only then.
  run_for(3.5f);
  EXPECT_EQ(panels(), before) << "no play sequence was started";
  EXPECT_FALSE(world().service<engine::Device>().quit_requested());
}

// The checks bracket the three seconds: at 2.9 s the cover is still up, and at 3.1 s the modes
// have replaced it.
TEST_F(NavigationTest, PlayShowsTheModesOnlyAfterTheThreeSecondCover) {
  click("/Canvas/Main_Menu_Panel/Play");
  EXPECT_FALSE(shown(paths::main_menu));
  EXPECT_TRUE(shown(paths::ad_cover));
  EXPECT_FALSE(shown(paths::mode_selection));
  run_for(2.9f);
  EXPECT_TRUE(shown(paths::ad_cover));
  EXPECT_FALSE(shown(paths::mode_selection));
  run_for(0.2f);
  EXPECT_FALSE(shown(paths::ad_cover));
  EXPECT_TRUE(shown(paths::mode_selection));
}

TEST_F(NavigationTest, BackFromALevelPanelHidesAllThreeLevelPanels) {
  struct Case {
    const char* mode;
    std::string_view panel;
  };
  for (const Case c : {Case{"LSelect_1", paths::levels_1}, Case{"LSelect_2", paths::levels_2},
                       Case{"LSelect_3", paths::levels_3}}) {
    // From the second pass on, the mode panel is open at this point, left so by the previous Back,
    // so the check below sees it close.
    menu().MainMenuFun(c.mode);
    EXPECT_TRUE(shown(c.panel)) << c.mode;
    EXPECT_FALSE(shown(paths::mode_selection)) << c.mode;
    // Open the other two as well: "LBack" hides whichever are open.
    object(paths::levels_1).set_active(true);
    object(paths::levels_2).set_active(true);
    object(paths::levels_3).set_active(true);
    click(std::string(c.panel) + "/Back");
    EXPECT_TRUE(shown(paths::mode_selection)) << c.mode;
    EXPECT_FALSE(shown(paths::levels_1)) << c.mode;
    EXPECT_FALSE(shown(paths::levels_2)) << c.mode;
    EXPECT_FALSE(shown(paths::levels_3)) << c.mode;
  }
}

// Answers "No" first and then asks again, which shows that the question can be reopened and that
// only "Yes" requests the quit.
TEST_F(NavigationTest, TheExitQuestionAndItsAnswers) {
  click("/Canvas/Main_Menu_Panel/Exit");
  EXPECT_TRUE(shown(paths::exit_panel));
  EXPECT_FALSE(shown(paths::main_menu));
  click("/Canvas/Exit_Panel/No");
  EXPECT_FALSE(shown(paths::exit_panel));
  EXPECT_TRUE(shown(paths::main_menu));
  EXPECT_FALSE(world().service<engine::Device>().quit_requested());
  click("/Canvas/Main_Menu_Panel/Exit");
  click("/Canvas/Exit_Panel/Yes");
  EXPECT_TRUE(world().service<engine::Device>().quit_requested());
}

// The bar gains 0.009 a frame, so it reads 0.999 after 111 frames and is full on the 112th. The
// test steps 1, then 110, then 1 to stand on each side of that point.
TEST_F(NavigationTest, TheLoadingLabelCountsUpAndTheLevelWaitsForAFullBar) {
  menu().MainMenuFun("LSelect_1");
  click(road_button(0));
  EXPECT_EQ(prefs().get_int(progress_keys::level), 0);
  EXPECT_TRUE(shown(paths::loading));
  auto& bar = *object("/Canvas/Loading_Panel/Loading_Slider").get_component<engine::Slider>();
  step();  // the sequence waits one frame, then asks for the scene and takes its first step
  // 0.009 is 0.9 percent and shows as 1%, so the label is not cut down to whole percents; for the
  // same reason it reads 100% one frame before the bar is full.
  EXPECT_EQ(label(paths::loading_counter), "1%");
  EXPECT_FLOAT_EQ(bar.value(), 0.009f);
  // The scene is ready long before the bar is full (its progress reaches
  // 0.9 in a few frames), yet it stays held until the bar reads 1.
  step(110);
  // Stops the test if the scene has already changed, since the bar and label looked up next belong
  // to the menu scene.
  ASSERT_EQ(active_scene(), "MainMenu") << "activated before 112 frames";
  EXPECT_LT(bar.value(), 1.0f);
  EXPECT_EQ(label(paths::loading_counter), "100%") << "0.999 shows as 100%";
  step();
  EXPECT_EQ(active_scene(), "GamePlay") << "activated on the 112th frame";
  EXPECT_EQ(errors(), 0u);
}

// House and road levels are kept apart: the house level goes into a static, which outlives the
// menu scene, while the stored "level" keeps its 7.
TEST_F(NavigationTest, AHouseLevelIsKeptAsTheStaticAndTheRoadLevelStaysStored) {
  prefs().set_int(progress_keys::level, 7);
  menu().House_Level(3);
  EXPECT_EQ(MM_Manager::level_index, 3) << "set before the load starts";
  EXPECT_EQ(prefs().get_int(progress_keys::level), 7);
  EXPECT_TRUE(shown(paths::loading));
  // Behind the same loading bar as a road level: the house scene comes
  // once the bar is full, and plays the level the menu kept.
  step(111);
  EXPECT_EQ(active_scene(), "MainMenu");
  // The bar fills on the first of these two steps, the 112th in all; the second gives one more
  // frame before the house scene is checked.
  step(2);
  EXPECT_EQ(active_scene(), "HouseConstruction");
  EXPECT_EQ(MM_Manager::level_index, 3);
  EXPECT_EQ(GamePlay_Handler::levelindex, 3);
}

// Each button hides itself and shows the other, so the one on display tells which state a click
// will bring.
TEST_F(NavigationTest, TheSoundButtonsPauseAllAudioAndSwapPlaces) {
  auto& audio = world().service<engine::AudioSettings>();
  click("/Canvas/Sound_On_Btn");
  EXPECT_TRUE(audio.paused());
  EXPECT_FALSE(shown("/Canvas/Sound_On_Btn"));
  EXPECT_TRUE(shown("/Canvas/Sound_Off_Btn"));
  click("/Canvas/Sound_Off_Btn");
  EXPECT_FALSE(audio.paused());
  EXPECT_TRUE(shown("/Canvas/Sound_On_Btn"));
  EXPECT_FALSE(shown("/Canvas/Sound_Off_Btn"));
}

TEST_F(NavigationTest, EachLinkOpensItsPageAndCrossPromotionSharesTheThirdPromo) {
  const std::vector<std::string> buttons = {
      "/Canvas/Main_Menu_Panel/Rate_Us",        "/Canvas/Main_Menu_Panel/More_Games",
      "/Canvas/Main_Menu_Panel/Privacy_Policy", "/Canvas/Main_Menu_Panel/Promo_A",
      "/Canvas/Main_Menu_Panel/Promo_B",        "/Canvas/Main_Menu_Panel/Promo_C",
      "/Canvas/Mode_Selection/Cross_Promotion", "/Canvas/Mode_Selection/More_Like_This"};
  // The last two buttons lie under the mode panel, which is closed after loading, so it is opened
  // before they are clicked.
  object(paths::mode_selection).set_active(true);
  for (const auto& button : buttons) {
    click(button);
  }
  const auto& opened = world().service<engine::Device>().opened_urls();
  // The lists are compared by index from here on, so a link that opened nothing, or opened twice,
  // must stop the test first.
  ASSERT_EQ(opened.size(), buttons.size());
  EXPECT_EQ(opened[6], opened[5]) << "CrossPromotion opens OpenPromoC's page";
  for (std::size_t i = 0; i < opened.size(); ++i) {
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with this prefix.
    EXPECT_EQ(opened[i].rfind("https://roadworks.example/", 0), 0u) << opened[i];
    for (std::size_t j = 0; j < i; ++j) {
      // Each pair is compared once, as j stays below i. Of the 28 pairs only 6 and 5,
      // Cross_Promotion and Promo_C, may be equal.
      if (!(i == 6 && j == 5)) {
        EXPECT_NE(opened[i], opened[j]) << buttons[i] << " and " << buttons[j];
      }
    }
  }
  EXPECT_EQ(errors(), 0u);
}

// The address is cleared on the loaded controller, and RateUs is called directly; the log entry
// has to name the empty field.
TEST_F(NavigationTest, ALinkWithNoAddressSaysSoAndOpensNothing) {
  menu().RateUs_Url.clear();
  menu().RateUs();
  EXPECT_TRUE(logged("RateUs_Url is empty"));
  EXPECT_TRUE(world().service<engine::Device>().opened_urls().empty());
}

}  // namespace
}  // namespace menu_tests
