// App-open ads on return to the game, and the banners hidden around them.

#include <string>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads_sdk/ad_types.h"

namespace ads_tests {
namespace {

using ads_sdk::AdFormat;

// Prepares a manager with app-open ads on and one interstitial, but does not call start, so a test
// can still change settings before the first loads.
class AppOpenTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = &make_manager();
    ads->showAppOpenAd = true;
    ads->appOpenAdID = "unit/ao";
    ads->admobInterstitialIds = {"unit/i0"};
  }
  /// The app goes to the background and comes back; then 0.2 s pass.
  void leave_and_return() {
    world().notify_app_paused(true);
    world().notify_app_paused(false);
    // Longer than the 0.15 s delay between a return and the ad.
    run_for(0.2f);
  }
  int visible_banners() {
    int n = 0;
    for (const auto& banner : network().state().banners) {
      n += banner.visible ? 1 : 0;
    }
    return n;
  }

  AdsManager* ads = nullptr;
};

TEST_F(AppOpenTest, ReturningShowsTheLoadedAdOnceEvenWhenResumedTwiceWithinTheDelay) {
  start(*ads);
  ASSERT_EQ(unit_in(*ads, "thisAppOpenAd"), "unit/ao");
  world().notify_app_paused(true);
  world().notify_app_paused(false);
  run_for(0.1f);
  // The first resume would show the ad at 0.15 s. This one, at 0.1 s, moves that to 0.25 s, so the
  // screen is empty at 0.2 s and filled at 0.3 s.
  world().notify_app_paused(false);
  run_for(0.1f);
  EXPECT_EQ(on_screen(), "") << "the second resume restarted the 0.15 s delay";
  run_for(0.1f);
  EXPECT_EQ(on_screen(), "unit/ao");
  // The manager's own flag is checked a few frames later, once the network's callback has reached
  // it.
  step(2);
  EXPECT_TRUE(flag(*ads, "isShowingAppOpenAd"));
  EXPECT_EQ(requests(AdFormat::app_open), 1);
}

TEST_F(AppOpenTest, WithNothingLoadedAReturnStartsALoadAndTheNextReturnShowsIt) {
  ads->showAppOpenAd = false;  // nothing loaded at start-up
  start(*ads);
  ads->showAppOpenAd = true;
  EXPECT_EQ(requests(AdFormat::app_open), 0);
  // The first return finds no ad and requests one, but does not show it when it arrives; that
  // takes a second return.
  leave_and_return();
  EXPECT_EQ(requests(AdFormat::app_open), 1);
  EXPECT_EQ(on_screen(), "");
  settle();
  leave_and_return();
  EXPECT_EQ(on_screen(), "unit/ao");
}

TEST_F(AppOpenTest, ShowingBannersAreHiddenAroundTheAdAndComeBackWhenItCloses) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the ad fails to show" : "the ad closes");
    // Each pass gets a new world and manager, and SetUp also repoints ads, which would otherwise
    // dangle.
    TearDown();
    SetUp();
    start(*ads);
    ads->showAdMobBannerTopLeft();
    ads->showAdMobBannerTopRight();
    settle();
    ASSERT_EQ(visible_banners(), 2);
    if (fails) {
      // The network refuses a second ad on screen: the app-open show fails.
      ads->showAdmobInterstitial();
      // The interstitial has to be on screen before the app-open show, or the network would have
      // no reason to refuse it.
      step(2);
      ads->ShowAdmobAppOpenAd();
      // Banners are hidden within the show call itself, before the network has answered; the
      // failure then brings them back.
      EXPECT_EQ(visible_banners(), 0);
      step(3);
      EXPECT_EQ(unit_in(*ads, "thisAppOpenAd"), "") << "a failed show drops the ad";
      EXPECT_EQ(visible_banners(), 2);
      EXPECT_EQ(requests(AdFormat::app_open), 1) << "the next show attempt loads again";
      continue;
    }
    leave_and_return();
    ASSERT_EQ(on_screen(), "unit/ao");
    EXPECT_EQ(visible_banners(), 0);
    // The flag stays true while the view is invisible, so it must not be read as actual
    // visibility.
    EXPECT_TRUE(flag(*ads, "bannerViewTopLeftShowing")) << "the flags are left alone";
    ASSERT_TRUE(network().close_on_screen());
    step(3);
    EXPECT_EQ(visible_banners(), 2);
    EXPECT_FALSE(flag(*ads, "wentToBackground"));
    // One request came from start and one from the close. The failing pass stays at 1, because a
    // failed show does not reload.
    EXPECT_EQ(requests(AdFormat::app_open), 2) << "the close loads the next one";
  }
}

TEST_F(AppOpenTest, OffBySettingNeitherLoadsNorShows) {
  ads->showAppOpenAd = false;
  start(*ads);
  // Two returns are needed: with the setting on, the first could load an ad and the second show
  // it.
  leave_and_return();
  leave_and_return();
  EXPECT_EQ(requests(AdFormat::app_open), 0);
  EXPECT_EQ(on_screen(), "");
}

TEST_F(AppOpenTest, ReturningFromAnInterstitialShowsNoAppOpenAd) {
  start(*ads);
  ads->showAdmobInterstitial();
  // Paused before the frames that bring the interstitial up, and resumed only after it has closed.
  world().notify_app_paused(true);  // the full-screen ad sends the app to the background
  step(2);
  ASSERT_EQ(on_screen(), "unit/i0");
  ASSERT_TRUE(network().close_on_screen());
  world().notify_app_paused(false);
  // Twice the 0.15 s delay, so an app-open ad that was wrongly scheduled would be visible by now.
  run_for(0.3f);
  EXPECT_EQ(on_screen(), "");
  EXPECT_FALSE(flag(*ads, "isShowingAppOpenAd"));
}

}  // namespace
}  // namespace ads_tests
