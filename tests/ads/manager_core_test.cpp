// The ad manager's start-up: registration, the low-end rule, identifiers and
// test mode, and the hand-off to the next scene.

#include <string>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads_sdk/ad_types.h"

namespace ads_tests {
namespace {

using ads_sdk::AdFormat;
using ads_sdk::test_unit;

// The low-end decision is seen from both ends: whether the network was initialised, and whether
// any ad was requested, became ready or appeared on screen after every format had been asked for.
TEST_F(AdsTest, TheLowEndRuleSwitchesAdsOffBelow2048MbOnlyWhenItIsOn) {
  struct Case {
    bool rule;
    int ram_mb;
    bool low_end;
  };
  // The rows sit on both sides of the limit: 2047 MB is low-end and 2048 MB is not. The 512 MB row
  // shows that little memory alone changes nothing while the rule is off.
  for (const Case c : {Case{true, 2047, true}, Case{true, 2048, false}, Case{false, 512, false}}) {
    SCOPED_TRACE(std::to_string(c.ram_mb) + (c.rule ? " MB, rule on" : " MB, rule off"));
    // GoogleTest sets the fixture up once per test, not once per row. Rebuilding it by hand gives
    // each row a fresh world, so scenes, requests and the manager of the row before cannot leak
    // in.
    TearDown();
    SetUp();
    AdsManager& ads = make_manager(c.ram_mb);
    ads.StopShowingAdsOnLowEndDevices = c.rule;
    ads.showAppOpenAd = true;
    ads.admobInterstitialIds = {"unit/i0"};
    ads.InitializeAdmob();
    if (c.low_end) {
      // Hands off at once, without starting the network.
      ASSERT_NE(world().scenes().pending_background_load(), nullptr);
      EXPECT_EQ(world().scenes().pending_background_load()->scene_name(), "MainMenu");
    }
    // By the end of this wait both kinds of device must have reached MainMenu; only the state of
    // the network tells them apart.
    run_for(3.2f);
    EXPECT_EQ(network().state().initialized, !c.low_end);
    EXPECT_EQ(active_scene(), "MainMenu");

    ads.showAdMobBannerTopLeft();
    ads.showAdmobInterstitial();
    ads.ShowAdmobRewardedInterstitial();
    ads.ShowAdmobRewardVideoRewardInter();
    ads.ShowAdmobAppOpenAd();
    settle();
    // One ready format is enough for a normal device, while on a low-end device both must report
    // false.
    const bool any_ready = ads.checkIfAdmobRewardedInterstitialIsLoaded() ||
                           ads.CheckIfAdmobRewardVideoRewardInterIsLoaded();
    int total = 0;
    // Adding up the counts of all formats means a single stray request of any kind fails the
    // low-end row.
    for (const int n : network().state().requests) {
      total += n;
    }
    if (c.low_end) {
      EXPECT_EQ(total, 0) << "no ad is ever requested";
      EXPECT_FALSE(any_ready);
      EXPECT_TRUE(network().state().banners.empty());
      EXPECT_EQ(on_screen(), "");
    } else {
      EXPECT_GT(total, 0);
      EXPECT_TRUE(any_ready);
      // Several full-screen ads were asked for in a row; the interstitial came first and is the
      // one still showing.
      EXPECT_EQ(on_screen(), "unit/i0");
    }
  }
}

TEST_F(AdsTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  AdsManager& first = make_manager();
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_EQ(int_state(first, "minRamSize"), 2048);
  AdsManager& second = make_manager();
  // The second manager is about to be destroyed, so its end is checked through this handle. The
  // plain reference must not be used after the step below.
  engine::Ref<AdsManager> second_ref(&second);
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_EQ(int_state(second, "minRamSize"), 2048) << "set in both cases";
  step();
  EXPECT_FALSE(second_ref) << "the duplicate is gone at the end of the frame";

  ASSERT_TRUE(world().scenes().load_now("MainMenu"));
  step();
  EXPECT_EQ(AdsManager::instance.get(), &first);
  // Living in the survivors' scene is what carries the manager's object through the load.
  EXPECT_EQ(first.object().scene(), &world().scenes().survivors());
}

// Every format has a configured identifier here, so a test unit in a slot can only mean that test
// mode overrode it.
TEST_F(AdsTest, TestModeUsesTheTestUnitOfEveryFormatOverConfiguredOnes) {
  AdsManager& ads = make_manager();
  ads.ShowTestAds = true;
  ads.showAppOpenAd = true;
  ads.admobBannerIds = {"unit/b0", "unit/b1"};
  ads.admobInterstitialIds = {"unit/i0", "unit/i1", "unit/i2", "unit/i3", "unit/i4"};
  ads.admobRewardedInterstitialID = "unit/ri";
  ads.admobRewardedVideoID = "unit/rv";
  ads.appOpenAdID = "unit/ao";
  start(ads);
  ads.showAdMobBannerTop();
  ads.showAdMobBannerBottom();
  // Start-up does not request the rewarded video, so without this call its slot would have nothing
  // to check.
  ads.LoadVideoAD();
  settle();
  EXPECT_EQ(banner_units(),
            (std::vector<std::string>{test_unit(AdFormat::banner), test_unit(AdFormat::banner)}));
  EXPECT_EQ(int_state(ads, "bannerInc"), 0) << "test mode leaves the rotation alone";
  for (const char* slot : {"interstitialAd0", "interstitialAd1", "interstitialAd2",
                           "interstitialAd3", "interstitialAd4"}) {
    EXPECT_EQ(unit_in(ads, slot), test_unit(AdFormat::interstitial)) << slot;
  }
  EXPECT_EQ(unit_in(ads, "rewardedInterstitialAD"), test_unit(AdFormat::rewarded_interstitial));
  EXPECT_EQ(unit_in(ads, "videoAD"), test_unit(AdFormat::rewarded));
  EXPECT_EQ(unit_in(ads, "thisAppOpenAd"), test_unit(AdFormat::app_open));
}

TEST_F(AdsTest, EmptyIdentifiersBecomeTestUnitsWhenTheNetworkStarts) {
  AdsManager& ads = make_manager();
  ads.admobBannerIds = {"", "", "unit/b2"};
  ads.admobInterstitialIds = {"unit/i0", ""};
  // No frame is stepped between this call and the checks, so the identifiers must already be
  // replaced when it returns.
  ads.InitializeAdmob();
  EXPECT_EQ(ads.admobBannerIds,
            (std::vector<std::string>{test_unit(AdFormat::banner), "", "unit/b2"}))
      << "only the first banner entry is replaced beforehand";
  // Unlike the banner list, an empty entry after the first is replaced here too.
  EXPECT_EQ(ads.admobInterstitialIds,
            (std::vector<std::string>{"unit/i0", test_unit(AdFormat::interstitial)}));
  // The test never assigned these three identifiers, yet they hold test units afterwards.
  EXPECT_EQ(ads.admobRewardedInterstitialID, test_unit(AdFormat::rewarded_interstitial));
  EXPECT_EQ(ads.admobRewardedVideoID, test_unit(AdFormat::rewarded));
  EXPECT_EQ(ads.appOpenAdID, test_unit(AdFormat::app_open));
}

TEST_F(AdsTest, StartUpPreloadsInterstitialsAndTheRewardedInterstitialThenMovesOn) {
  AdsManager& ads = make_manager();
  ads.admobInterstitialIds = {"unit/i0"};
  start(ads);
  EXPECT_EQ(active_scene(), "MainMenu");
  EXPECT_EQ(requests(AdFormat::interstitial), 1);
  EXPECT_EQ(requests(AdFormat::rewarded_interstitial), 1);
  EXPECT_EQ(requests(AdFormat::rewarded), 0) << "the rewarded video waits for its first use";
  EXPECT_EQ(requests(AdFormat::app_open), 0) << "app-open ads are off";
  EXPECT_TRUE(ads.checkIfAdmobRewardedInterstitialIsLoaded());
}

TEST_F(AdsTest, ALateInitialisationDoesNotMoveTheAppOnASecondTime) {
  // A slow network start leaves room for the load begun by hand below to bring up MainMenu first.
  configure({{"init_seconds", 5.0}});
  AdsManager& ads = make_manager();
  ads.InitializeAdmob();
  // Something else has already moved the start-up path on.
  world().scenes().load_in_background(1);
  ASSERT_TRUE(step_until([&] { return active_scene() == "MainMenu"; }));
  ASSERT_TRUE(step_until([&] { return network().state().initialized; }));
  // The extra second gives a wrongly repeated hand-off time to show up as a pending load or a
  // changed scene.
  run_for(1.0f);
  EXPECT_EQ(active_scene(), "MainMenu");
  EXPECT_EQ(world().scenes().pending_background_load(), nullptr);
  EXPECT_EQ(requests(AdFormat::rewarded_interstitial), 1) << "the manager still preloads";
}

TEST_F(AdsTest, NetworkCallbacksRunOnTheMainThreadOnlyWhileTheManagerLives) {
  AdsManager& ads = make_manager();
  ads.showAdMobBannerTopLeft();
  // The banner was requested just before this, so its loaded event is still on its way when the
  // manager goes.
  world().destroy(ads.object());
  step();
  settle();  // the loaded event finds no manager and does nothing
  EXPECT_FALSE(AdsManager::instance);
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace ads_tests
