// Rewarded unlocks and the menu's banners, with the ad manager started the
// way the game starts it: in the first scene, handing on to the menu.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "ads/banner_slots.h"
#include "menu_scene.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/device/device.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace menu_tests {
namespace {

using ads_sdk::AdFormat;

/// The real content, except that "StartUp" is built empty: each test places
/// its own ad manager there, set up the way the case needs, in the scene the
/// game starts it in.
class EmptyStartUp : public engine::SceneSource {
 public:
  EmptyStartUp() : content_(ROADWORKS_SOURCE_DIR "/content") {}
  const std::vector<std::string>& build_order() const override { return content_.build_order(); }
  bool build_scene(engine::World& world, const std::string& name,
                   std::vector<std::unique_ptr<engine::Object>>& roots) override {
    // StartUp reports success without touching roots, so the load goes through and leaves an empty
    // scene; other names fall through to the real content.
    return name == "StartUp" || content_.build_scene(world, name, roots);
  }
  std::unique_ptr<engine::Object> build_template(engine::World& world,
                                                 std::string_view path) override {
    return content_.build_template(world, path);
  }

 private:
  engine::ContentSceneSource content_;
};

class MenuAdsTest : public MenuSceneTest {
 protected:
  // The source is swapped before a test loads its first scene, since a StartUp built from the real
  // content would not be empty.
  void SetUp() override {
    MenuSceneTest::SetUp();
    world().scenes().set_source(std::make_unique<EmptyStartUp>());
  }

  ads_sdk::AdNetwork& network() { return ads_sdk::ad_network(world()); }
  // An empty string from the network means the patch was accepted. Tests call this more than once,
  // before and after start_ads, to change whether loads are filled.
  void configure(const nlohmann::json& patch) { ASSERT_EQ(network().configure(patch), ""); }

  /// Starts the ad manager in the start-up scene and steps until its hand-off
  /// has brought up the menu and its first loads have come back.
  AdsManager& start_ads(int ram_mb = 4096, bool low_end_rule = false) {
    // The memory size and the manager's settings go in before InitializeAdmob, so they are in
    // place when the manager starts up. A test that wants interstitials has to fill
    // interstitial_ids before calling start_ads.
    world().service<engine::Device>().set_ram_mb(ram_mb);
    EXPECT_TRUE(world().scenes().load_now("StartUp"));
    AdsManager& ads = world().create_object("Ads").add_component<AdsManager>();
    ads.StopShowingAdsOnLowEndDevices = low_end_rule;
    ads.admobInterstitialIds = interstitial_ids;
    ads.InitializeAdmob();
    EXPECT_TRUE(step_until([&] { return active_scene() == "MainMenu"; }));
    run_for(1.0f);
    return ads;
  }
  std::vector<std::string> interstitial_ids;  // none: no interstitial is ever loaded

  bool step_until(const std::function<bool()>& done, float max_seconds = 10.0f) {
    // At 60 steps a second the default limit is 600 steps. The condition is tried before each
    // step, so one that already holds costs no time, and once more at the end, so it must be
    // harmless to ask again.
    for (int i = 0; i < static_cast<int>(max_seconds * 60.0f) && !done(); ++i) {
      step();
    }
    return done();
  }
  std::string on_screen() {
    const auto state = network().state();
    return state.fullscreen ? state.fullscreen->unit : "";
  }
  int rewarded_requests() {
    // A running total, so tests note it first and compare against that value later.
    return network().state().requests[static_cast<std::size_t>(AdFormat::rewarded_interstitial)];
  }
  bool house_open(int house_level) {
    return object(house_button(house_level)).get_component<engine::Button>()->interactable();
  }
  /// Ends the ad on screen, with its reward when `earned`, and lets the
  /// callbacks reach the game.
  void end_ad(bool earned) {
    // With no ad on screen the finish returns false, so a test whose ad never came up is marked
    // failed here rather than at a later check.
    ASSERT_TRUE(earned ? network().finish_on_screen() : network().close_on_screen());
    step(3);
  }
};

TEST_F(MenuAdsTest, WithTheAdLoadedItShowsAtOnceAndTheRewardOpensTheNextLevel) {
  AdsManager& ads = start_ads();
  ASSERT_TRUE(ads.checkIfAdmobRewardedInterstitialIsLoaded());
  menu().MainMenuFun("LSelect_1");
  // Progress 0 leaves button 1 behind its ad; the reward makes it 1, so button 1 opens while
  // button 2 keeps its ad.
  click(road_button(1) + "/Watch_Ad");
  EXPECT_FALSE(shown(paths::ad_cover)) << "no cover when the ad is ready";
  step();
  EXPECT_EQ(on_screen(), ads_sdk::test_unit(AdFormat::rewarded_interstitial));
  EXPECT_EQ(ads.onwatchvideo.listener_count(), 1u);
  end_ad(true);
  EXPECT_EQ(prefs().get_int(progress_keys::LevelsUnlocked), 1);
  // The panel was reopened, so the buttons read the new progress.
  EXPECT_TRUE(object(road_button(1)).get_component<engine::Button>()->interactable());
  EXPECT_FALSE(shown(road_button(1) + "/Watch_Ad"));
  EXPECT_TRUE(shown(road_button(2) + "/Watch_Ad"));
}

TEST_F(MenuAdsTest, EachEntryRewardsItsOwnLock) {
  AdsManager& ads = start_ads();
  struct Case {
    void (MM_Manager::*entry)();
    std::string_view key;
    int before;
    int after;
  };
  const Case cases[] = {
      {&MM_Manager::ModeReward_1, progress_keys::modelocked, 0, 1},
      {&MM_Manager::ModeReward_2, progress_keys::modelocked2, 0, 1},
      {&MM_Manager::UnlockLevelWithAd, progress_keys::House_Levels, 0, 1},
      {&MM_Manager::UnlockLevelWithAd2, progress_keys::LevelsUnlocked, 0, 1},
      {&MM_Manager::UnlockLevelWithAd3, progress_keys::LevelsUnlocked_1, 0, 1},
  };
  for (const Case& c : cases) {
    // The previous pass has shown its ad, so each one waits until another is loaded.
    ASSERT_TRUE(step_until([&] { return ads.checkIfAdmobRewardedInterstitialIsLoaded(); }))
        << c.key;
    // Keys are checked just before their own entry runs, so a reward that also raised a later
    // entry's key would show up as 1 here.
    ASSERT_EQ(prefs().get_int(c.key), c.before) << c.key;
    (menu().*c.entry)();
    step();
    end_ad(true);
    EXPECT_EQ(prefs().get_int(c.key), c.after) << c.key;
  }
  EXPECT_FALSE(shown(paths::mode_lock_1));
  EXPECT_FALSE(shown(paths::mode_lock_2));
  EXPECT_TRUE(house_open(1));
}

TEST_F(MenuAdsTest, WithNothingLoadedTheCoverWaitsFiveSecondsThenTheAdShowsIfItCame) {
  // No fill during start-up leaves the manager without an ad; filling again before the press lets
  // the load that the press starts succeed.
  configure({{"fill", false}});
  AdsManager& ads = start_ads();
  ASSERT_FALSE(ads.checkIfAdmobRewardedInterstitialIsLoaded());
  configure({{"fill", true}});
  const int requests = rewarded_requests();
  object(paths::mode_selection).set_active(true);
  click(std::string(paths::mode_lock_1) + "/Watch_Ad");
  EXPECT_TRUE(shown(paths::ad_cover));
  EXPECT_EQ(rewarded_requests(), requests + 1) << "a load was started";
  // 4.9 and then 0.2 seconds more fall on either side of the five-second wait.
  run_for(4.9f);
  EXPECT_TRUE(shown(paths::ad_cover));
  EXPECT_EQ(on_screen(), "") << "the ad has loaded, but the cover waits its five seconds";
  run_for(0.2f);
  EXPECT_FALSE(shown(paths::ad_cover));
  EXPECT_EQ(on_screen(), ads_sdk::test_unit(AdFormat::rewarded_interstitial));
  end_ad(true);
  EXPECT_FALSE(shown(paths::mode_lock_1));
  EXPECT_EQ(prefs().get_int(progress_keys::modelocked), 1);
}

TEST_F(MenuAdsTest, WhenNoAdCameTheCoverGoesAndNothingIsUnlocked) {
  configure({{"fill", false}});
  start_ads();
  menu().ModeReward_2();
  EXPECT_TRUE(shown(paths::ad_cover));
  run_for(5.1f);
  EXPECT_FALSE(shown(paths::ad_cover));
  EXPECT_EQ(on_screen(), "");
  EXPECT_FALSE(network().finish_on_screen());
  EXPECT_TRUE(shown(paths::mode_lock_2));
  EXPECT_EQ(prefs().get_int(progress_keys::modelocked2), 0);
}

TEST_F(MenuAdsTest, TwoPressesWithinFiveSecondsGiveOneUnlock) {
  configure({{"fill", false}});
  AdsManager& ads = start_ads();
  configure({{"fill", true}});
  menu().UnlockLevelWithAd();
  run_for(0.2f);  // the first load has not come back yet
  menu().UnlockLevelWithAd();
  // The presses come at 0 and 0.2 s, so their delayed calls fall at 5.0 and 5.2 s and this run
  // ends at 5.7 s. With two listeners one reward would count twice and give 2; with one it gives
  // 1.
  run_for(5.5f);  // both delayed calls have run; the first showed the ad
  EXPECT_NE(on_screen(), "");
  EXPECT_EQ(ads.onwatchvideo.listener_count(), 1u) << "each call replaced the listener";
  end_ad(true);
  EXPECT_EQ(prefs().get_int(progress_keys::House_Levels), 1);
  EXPECT_TRUE(house_open(1));
  EXPECT_FALSE(house_open(2));
}

TEST_F(MenuAdsTest, ClosingTheAdBeforeTheRewardUnlocksNothing) {
  AdsManager& ads = start_ads();
  ASSERT_TRUE(ads.checkIfAdmobRewardedInterstitialIsLoaded());
  menu().UnlockLevelWithAd3();
  step();
  ASSERT_NE(on_screen(), "");
  end_ad(false);
  run_for(1.0f);
  EXPECT_EQ(prefs().get_int(progress_keys::LevelsUnlocked_1), 0);
  EXPECT_EQ(ads.onwatchvideo.listener_count(), 1u) << "the listener stays until the next press";
}

TEST_F(MenuAdsTest, UnlockedShowsForTwoSecondsAfterARewardAndNotAfterAClosedAd) {
  constexpr std::string_view kNotice = "/Canvas/Unlocked_Notice";
  AdsManager& ads = start_ads();
  ASSERT_TRUE(ads.checkIfAdmobRewardedInterstitialIsLoaded());
  menu().ModeReward_1();
  step();
  end_ad(false);
  // Half a second is well within the two that the notice stays up, so a wrongly shown one would
  // still be seen.
  run_for(0.5f);
  EXPECT_FALSE(shown(kNotice)) << "no reward, nothing unlocked";

  ASSERT_TRUE(step_until([&] { return ads.checkIfAdmobRewardedInterstitialIsLoaded(); }));
  menu().ModeReward_1();
  step();
  end_ad(true);
  EXPECT_FALSE(shown(paths::mode_lock_1));
  EXPECT_TRUE(shown(kNotice));
  EXPECT_EQ(object(kNotice).get_component<engine::Text>()->text(), "Unlocked");
  // end_ad has already taken 3 steps, 0.05 s, so the checks fall at about 1.85 and 2.15 s after
  // the reward.
  run_for(1.8f);
  EXPECT_TRUE(shown(kNotice));
  run_for(0.3f);
  EXPECT_FALSE(shown(kNotice)) << "gone after two seconds";
}

TEST_F(MenuAdsTest, ALowEndDeviceShowsTheCoverAndThenNothing) {
  // 1024 MB with the rule switched on makes the device count as low-end; the other tests run with
  // 4096 MB and the rule off.
  start_ads(1024, true);
  const int requests = rewarded_requests();
  menu().ModeReward_1();
  EXPECT_TRUE(shown(paths::ad_cover));
  run_for(5.1f);
  EXPECT_FALSE(shown(paths::ad_cover));
  EXPECT_EQ(on_screen(), "");
  EXPECT_EQ(rewarded_requests(), requests) << "no ad is ever requested";
  EXPECT_TRUE(shown(paths::mode_lock_1));
  EXPECT_EQ(prefs().get_int(progress_keys::modelocked), 0);
}

TEST_F(MenuAdsTest, WithoutAnAdManagerTheEntriesDoNothing) {
  // The menu is loaded directly, not through start_ads, so no manager exists.
  load_menu();
  for (auto entry :
       {&MM_Manager::ModeReward_1, &MM_Manager::ModeReward_2, &MM_Manager::UnlockLevelWithAd,
        &MM_Manager::UnlockLevelWithAd2, &MM_Manager::UnlockLevelWithAd3}) {
    (menu().*entry)();
    EXPECT_FALSE(shown(paths::ad_cover));
  }
  // Runs past the five-second wait, so a delayed call left behind by an entry would have come due
  // and could log its error.
  run_for(5.5f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuAdsTest, ARewardAfterTheMenuHasGoneChangesNothing) {
  AdsManager& ads = start_ads();
  menu().UnlockLevelWithAd2();
  step();
  ASSERT_NE(on_screen(), "");
  // The menu that registered the listener is replaced while its ad is still up. The manager lives
  // on through the scene change with the listener still attached, so the reward has to be harmless
  // without its menu.
  ASSERT_TRUE(world().scenes().load_now("GamePlay"));
  end_ad(true);
  EXPECT_EQ(prefs().get_int(progress_keys::LevelsUnlocked), 0);
  EXPECT_EQ(ads.onwatchvideo.listener_count(), 1u);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuAdsTest, TheMenuShowsBothTopBannersAndTheReturnPathHidesTheLeftOne) {
  using banner_slots::TopLeft;
  using banner_slots::TopRight;
  AdsManager& ads = start_ads();
  EXPECT_TRUE(ads.bannerShowing[TopRight]);
  EXPECT_TRUE(ads.bannerShowing[TopLeft]);
  // These two keys must be stored before the load, as they put the menu on its return path when it
  // starts.
  prefs().set_int(progress_keys::level, 9);
  prefs().set_int(progress_keys::IsNext, 1);
  load_menu();
  EXPECT_TRUE(ads.bannerShowing[TopLeft]) << "shown again by the scene start";
  // The left banner goes about half a second in: still there at 0.45, gone at 0.55.
  run_for(0.45f);
  EXPECT_TRUE(ads.bannerShowing[TopLeft]);
  run_for(0.1f);
  EXPECT_FALSE(ads.bannerShowing[TopLeft]);
  EXPECT_TRUE(ads.bannerShowing[TopRight]);
}

TEST_F(MenuAdsTest, StartingALevelSwapsTheTopLeftBannerForTheRectangle) {
  using banner_slots::RectangleBottomLeft;
  using banner_slots::TopLeft;
  AdsManager& ads = start_ads();
  menu().levelSelection(0);
  run_for(1.0f);  // the rectangle's load comes back; the level is still loading
  // Without this check the banner states could belong to the next scene rather than to the wait
  // before it.
  ASSERT_EQ(active_scene(), "MainMenu");
  EXPECT_FALSE(ads.bannerShowing[TopLeft]);
  EXPECT_TRUE(ads.bannerShowing[RectangleBottomLeft]);
}

TEST_F(MenuAdsTest, TheLoadingScreenKeepsTheTopCornerBannersAwayWhileItShows) {
  using banner_slots::RectangleBottomLeft;
  using banner_slots::TopLeft;
  using banner_slots::TopRight;
  AdsManager& ads = start_ads();
  menu().MainMenuFun("LSelect_1");
  click(road_button(0));
  ASSERT_TRUE(shown(paths::loading));
  run_for(1.0f);
  ASSERT_EQ(active_scene(), "MainMenu") << "still loading";
  EXPECT_FALSE(ads.bannerShowing[TopRight]);
  EXPECT_FALSE(ads.bannerShowing[TopLeft]);
  EXPECT_TRUE(ads.bannerShowing[RectangleBottomLeft]);
  // The panel goes with the menu in the game; here it goes by hand.
  object(paths::loading).set_active(false);
  // Hiding the panel alone brings the corners back, with no further call to the manager from the
  // test.
  EXPECT_TRUE(ads.bannerShowing[TopRight]);
  EXPECT_TRUE(ads.bannerShowing[TopLeft]);
}

TEST_F(MenuAdsTest, PlayShowsAnInterstitialTwoSecondsIntoItsCover) {
  interstitial_ids = {"unit/i0"};
  start_ads();
  run_for(3.0f);  // the staggered interstitial loads have come back
  click("/Canvas/Main_Menu_Panel/Play");
  // The cover takes about three seconds in all: no ad at 1.9, the ad at 2.1, and by 3.1 the cover
  // is gone and mode selection is open, although the test has not closed the ad.
  run_for(1.9f);
  EXPECT_EQ(on_screen(), "");
  run_for(0.2f);
  EXPECT_EQ(on_screen(), "unit/i0");
  EXPECT_TRUE(shown(paths::ad_cover));
  run_for(1.0f);
  EXPECT_FALSE(shown(paths::ad_cover));
  EXPECT_TRUE(shown(paths::mode_selection));
}

}  // namespace
}  // namespace menu_tests
