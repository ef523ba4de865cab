// Interstitial slots, both rewarded formats and the reward event.

#include <string>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads_sdk/ad_types.h"

namespace ads_tests {
namespace {

using ads_sdk::AdFormat;
using ads_sdk::test_unit;

// Field names in slot order, so the index in a result of slot_units is the slot number.
const std::vector<std::string> kInterstitialSlots = {
    "interstitialAd0", "interstitialAd1", "interstitialAd2", "interstitialAd3", "interstitialAd4"};

// Leaves ads null: each test makes its own manager, so that it can configure the network and
// identifiers before the first loads.
class FullScreenTest : public AdsTest {
 protected:
  std::vector<std::string> slot_units() {
    std::vector<std::string> units;
    for (const auto& slot : kInterstitialSlots) {
      units.push_back(unit_in(*ads, slot));
    }
    return units;
  }
  /// Closes the ad on screen (with its reward when `finish`) and lets the
  /// close reach the manager.
  void end_ad(bool finish) {
    // Both calls return false when no ad is on screen, which fails the test at this point.
    ASSERT_TRUE(finish ? network().finish_on_screen() : network().close_on_screen());
    step(3);
  }

  AdsManager* ads = nullptr;
};

TEST_F(FullScreenTest, TwoIdentifiersLoadOnlyTheFirstTwoSlots) {
  ads = &make_manager();
  ads->admobInterstitialIds = {"unit/i0", "unit/i1"};
  start(*ads);
  EXPECT_EQ(slot_units(), (std::vector<std::string>{"unit/i0", "unit/i1", "", "", ""}));
  // Slots without an identifier send no request, so they do not fall back to the test unit.
  EXPECT_EQ(requests(AdFormat::interstitial), 2);
  ads->showAdmobInterstitial();
  step();
  EXPECT_EQ(on_screen(), "unit/i0");
}

TEST_F(FullScreenTest, TestModeLoadsTheTestInterstitialIntoAllFiveSlots) {
  ads = &make_manager();
  ads->ShowTestAds = true;
  ads->admobInterstitialIds = {"unit/i0"};
  start(*ads);
  // One identifier is listed, yet five slots are filled: in test mode the list does not limit
  // them.
  EXPECT_EQ(slot_units(), std::vector<std::string>(5, test_unit(AdFormat::interstitial)));
}

TEST_F(FullScreenTest, TheFirstReadySlotIsShownAndEverySlotIsReloadedAfterwards) {
  ads = &make_manager();
  ads->admobInterstitialIds = {"unit/i0", "unit/i1", "unit/i2"};
  start(*ads);
  // Leave slots 0 and 2 ready: slot 1's ad is shown and closed, and its reload fails.
  ASSERT_TRUE(ads->showAdmobInter1());
  // Switched off after the show and before the close, so the reload caused by the close finds no
  // ad and slot 1 stays empty.
  configure({{"fill", false}});
  step();
  end_ad(false);
  configure({{"fill", true}});
  ads->cancel_all_calls();  // the reloads that showing slot 1 scheduled
  // A whole second confirms that no cancelled reload still runs.
  run_for(1.0f);
  ASSERT_EQ(slot_units(), (std::vector<std::string>{"unit/i0", "", "unit/i2", "", ""}));
  // Counts from here, because the preparation has already made requests.
  const int before = requests(AdFormat::interstitial);

  ads->showAdmobInterstitial();
  step();
  EXPECT_EQ(on_screen(), "unit/i0");
  // With the single step before it, about 0.47 s have passed since the show.
  run_for(0.45f);
  EXPECT_EQ(requests(AdFormat::interstitial), before) << "the first reload comes 0.5 s later";
  // About 1.57 s after the show, so the reloads at 0.5, 1.0 and 1.5 s have each sent a request.
  // Slot 2's is too recent to have been answered.
  run_for(1.1f);  // just past slot 2's reload at 1.5 s
  EXPECT_EQ(requests(AdFormat::interstitial), before + 3) << "slots 0-2 have identifiers";
  EXPECT_EQ(unit_in(*ads, "interstitialAd2"), "") << "slot 2's ready ad was discarded too";
  // Leaves time for the calls of slots 3 and 4, which have no identifier and must add no request,
  // and for the last load to arrive.
  run_for(1.6f);
  EXPECT_EQ(slot_units(), (std::vector<std::string>{"unit/i0", "unit/i1", "unit/i2", "", ""}));
  EXPECT_EQ(requests(AdFormat::interstitial), before + 3);
}

TEST_F(FullScreenTest, WithNoSlotReadyNothingShowsAndAllReloadsAreScheduled) {
  // The test skips start, so no slot holds an ad when the show is called.
  ads = &make_manager();
  ads->admobInterstitialIds = {"unit/i0"};
  ads->showAdmobInterstitial();
  for (const char* routine :
       {"loadAdMobInterstital0", "loadAdMobInterstital1", "loadAdMobInterstital2",
        "loadAdMobInterstital3", "loadAdMobInterstital4"}) {
    // Scheduling ignores the identifiers: five calls are pending although just one slot has one.
    EXPECT_TRUE(ads->is_call_pending(routine)) << routine;
  }
  step();
  EXPECT_EQ(on_screen(), "");
}

TEST_F(FullScreenTest, AnInterstitialMarksTheScreenBusyUntilItCloses) {
  ads = &make_manager();
  ads->admobInterstitialIds = {"unit/i0"};
  start(*ads);
  ads->showAdmobInterstitial();
  step(3);
  EXPECT_TRUE(flag(*ads, "isAdAlreadyShowing"));
  // Finishing also closes an interstitial, so the busy flag must clear this way too.
  end_ad(true);
  EXPECT_FALSE(flag(*ads, "isAdAlreadyShowing"));
  EXPECT_FALSE(flag(*ads, "wentToBackground"));
}

TEST_F(FullScreenTest, ARewardedShowWithNothingLoadedShowsNothingAndStartsOneLoad) {
  ads = &make_manager();
  // Set before start, so that the load made during start fails and leaves nothing to show.
  configure({{"fill", false}});
  start(*ads);
  int rewards = 0;
  ads->onwatchvideo.add_listener([&] { ++rewards; });
  const int before = requests(AdFormat::rewarded_interstitial);
  ads->ShowAdmobRewardedInterstitial();
  step(3);
  EXPECT_EQ(on_screen(), "");
  EXPECT_EQ(requests(AdFormat::rewarded_interstitial), before + 1);
  // With nothing on screen there is no ad to finish and so no reward.
  EXPECT_FALSE(network().finish_on_screen());
  EXPECT_EQ(rewards, 0);
}

TEST_F(FullScreenTest, ARewardRaisesTheEventOnceAndEachListenerRunsOnce) {
  ads = &make_manager();
  ads->admobRewardedInterstitialID = "unit/ri";
  start(*ads);
  ASSERT_TRUE(ads->checkIfAdmobRewardedInterstitialIsLoaded());
  std::vector<std::string> heard;
  ads->onwatchvideo.add_listener([&] { heard.push_back("first"); });
  ads->onwatchvideo.add_listener([&] { heard.push_back("second"); });
  ads->ShowAdmobRewardedInterstitial();
  step();
  EXPECT_EQ(on_screen(), "unit/ri");
  end_ad(true);
  // Listeners run in the order they were added, once each.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  settle();
  EXPECT_TRUE(ads->checkIfAdmobRewardedInterstitialIsLoaded()) << "reloaded by its close";
  // The reloaded ad is held but not on screen, so a second finish has no effect and the list keeps
  // its two entries.
  EXPECT_FALSE(network().finish_on_screen());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(FullScreenTest, ARewardedAdClosedEarlyGrantsNothing) {
  ads = &make_manager();
  start(*ads);
  int rewards = 0;
  ads->onwatchvideo.add_listener([&] { ++rewards; });
  ads->ShowAdmobRewardVideoRewardInter();  // video not loaded yet: the interstitial shows
  step();
  // No identifier was set for this format, so the test unit is used.
  EXPECT_EQ(on_screen(), test_unit(AdFormat::rewarded_interstitial));
  end_ad(false);
  EXPECT_EQ(rewards, 0);
}

TEST_F(FullScreenTest, AnExpiredRewardedVideoIsNotReadyAndStartsAReload) {
  ads = &make_manager();
  configure({{"expire_seconds", 5.0}});
  start(*ads);
  // The check returns false without starting a load when no video was ever held; the count of 0
  // below confirms it.
  EXPECT_FALSE(ads->CheckIfAdmobRewardedVideoIsReady()) << "none held yet";
  EXPECT_EQ(requests(AdFormat::rewarded), 0);
  ads->LoadVideoAD();
  settle();
  EXPECT_TRUE(ads->CheckIfAdmobRewardedVideoIsReady());
  // Together with the settling time, this takes the video past its 5 s lifetime.
  run_for(5.0f);
  // The check has side effects: on an expired video it discards the ad and requests another, so
  // the expectations below depend on this call.
  EXPECT_FALSE(ads->CheckIfAdmobRewardedVideoIsReady());
  // One request from LoadVideoAD and one from the expiry check.
  EXPECT_EQ(requests(AdFormat::rewarded), 2);
  EXPECT_EQ(unit_in(*ads, "videoAD"), "") << "the expired one is discarded";
  settle();
  EXPECT_TRUE(ads->CheckIfAdmobRewardedVideoIsReady());
}

}  // namespace
}  // namespace ads_tests
