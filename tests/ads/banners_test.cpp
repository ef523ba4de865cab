// Banner slots: a view per slot, shown again once loaded, replaced while not,
// the shared identifier rotation, and the hide operations by position.

#include <string>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads_sdk/ad_types.h"

namespace ads_tests {
namespace {

using ads_sdk::AdFormat;
using ads_sdk::test_unit;

// Checks each slot from two sides: the manager's registered flags and the views the network holds.
// The two can disagree, for instance while a view is still loading.
class BannerTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = &make_manager();
    ads->admobBannerIds = {"unit/b0"};
  }
  // Builds the flag name from the slot, as in "bannerViewTopLeft" plus "Loaded".
  bool loaded(const std::string& slot) { return flag(*ads, slot + "Loaded"); }
  bool showing(const std::string& slot) { return flag(*ads, slot + "Showing"); }
  // Several views can share a position, so one visible view among them is enough.
  bool visible_at(ads_sdk::BannerPosition position) {
    for (const auto& banner : network().state().banners) {
      if (banner.position == position && banner.visible) {
        return true;
      }
    }
    return false;
  }

  AdsManager* ads = nullptr;
};

TEST_F(BannerTest, AShownSlotLoadsOnceAndIsThenShownAgainWithoutANewRequest) {
  ads->showAdMobBannerTopLeft();
  EXPECT_EQ(requests(AdFormat::banner), 1);
  // No frame has been stepped, so the request exists but its result has not come back.
  EXPECT_FALSE(loaded("bannerViewTopLeft"));
  settle();
  EXPECT_TRUE(loaded("bannerViewTopLeft"));
  EXPECT_TRUE(showing("bannerViewTopLeft"));
  EXPECT_TRUE(visible_at(ads_sdk::BannerPosition::top_left));

  // Showing a slot that is already loaded and visible must not request again either.
  ads->showAdMobBannerTopLeft();
  ads->hideAdmobTopLeftBanner();
  EXPECT_TRUE(loaded("bannerViewTopLeft")) << "hiding keeps the loaded view";
  EXPECT_FALSE(showing("bannerViewTopLeft"));
  EXPECT_FALSE(visible_at(ads_sdk::BannerPosition::top_left));
  ads->showAdMobBannerTopLeft();
  EXPECT_TRUE(showing("bannerViewTopLeft"));
  EXPECT_TRUE(visible_at(ads_sdk::BannerPosition::top_left));
  // Three shows of the slot have led to a single request and a single view.
  EXPECT_EQ(requests(AdFormat::banner), 1);
  EXPECT_EQ(network().state().banners.size(), 1u);
}

TEST_F(BannerTest, AShowBeforeTheLoadReplacesTheViewAndTheOldViewsLateEventChangesNothing) {
  // Slows loading so that a second show fits in before the first result. The first view is due at
  // 1.0 s; the second, requested at 0.5 s, is due at 1.5 s.
  configure({{"load_seconds", 1.0}});
  ads->showAdMobBannerTopRight();
  run_for(0.5f);
  ads->showAdMobBannerTopRight();  // the first view is destroyed, a second requested
  EXPECT_EQ(requests(AdFormat::banner), 2);
  EXPECT_EQ(network().state().banners.size(), 1u);
  run_for(0.6f);  // only the first, replaced view has reported
  // At 1.1 s the old view's time has passed. A slot that accepted its late event would count as
  // loaded here, though its current view is not.
  EXPECT_FALSE(loaded("bannerViewTopRight"));
  EXPECT_FALSE(showing("bannerViewTopRight"));
  // Brings the time to 1.6 s, past the second view's load.
  run_for(0.5f);
  EXPECT_TRUE(loaded("bannerViewTopRight"));
}

TEST_F(BannerTest, AFailedLoadClearsBothFlagsAndTheNextShowRequestsAgain) {
  // With fill off, requests are still counted but bring no ad.
  configure({{"fill", false}});
  ads->showAdMobRectangleBannerBottomLeft();
  settle();
  EXPECT_FALSE(loaded("bannerViewRectangleBottomLeft"));
  EXPECT_FALSE(showing("bannerViewRectangleBottomLeft"));
  configure({{"fill", true}});
  ads->showAdMobRectangleBannerBottomLeft();
  settle();
  // The failed request and the repeated one.
  EXPECT_EQ(requests(AdFormat::banner), 2);
  EXPECT_TRUE(showing("bannerViewRectangleBottomLeft"));
}

TEST_F(BannerTest, NewViewsOfAnySlotTakeTheNextIdentifierOfTheList) {
  const std::string test = test_unit(AdFormat::banner);
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::string> expected;
  };
  // Four views take entries 0, 1, 2 and then 0 again. The empty entry gives the test unit and
  // keeps its turn in the rotation; an empty list gives the test unit each time.
  const std::vector<Case> cases = {
      {{"A", "", "B"}, {"A", test, "B", "A"}},
      {{}, {test, test, test, test}},
  };
  for (const Case& c : cases) {
    TearDown();
    // Calls the base directly, since the manager and its identifiers are set up here for each
    // case.
    AdsTest::SetUp();
    ads = &make_manager();
    ads->admobBannerIds = c.ids;
    ads->showAdMobBannerTop();
    ads->showAdMobBannerBottom();
    ads->showAdMobRectangleBannerCenter();
    ads->showAdmobSmartBannerTop();
    // Compared without settling, because a view is listed as soon as it is requested.
    EXPECT_EQ(banner_units(), c.expected) << c.ids.size() << " identifiers";
  }
}

// Five slots share the top position and two sit in the corners. Hiding by position must reach the
// first group whatever the banner's size, and must not touch the second.
TEST_F(BannerTest, HideTopHidesEveryTopSlotAndLeavesTheCornersAlone) {
  ads->showAdMobBannerTop();
  ads->showAdMobRectangleBannerTop();
  ads->showAdmobAdpativeBannerTop();
  ads->showAdmobAdpativeBannerTopCustomWidth();
  ads->showAdmobSmartBannerTop();
  ads->showAdMobBannerTopLeft();
  ads->showAdMobBannerTopRight();
  settle();
  ads->hideAdmobTopBanner();
  for (const char* slot : {"bannerViewTop", "bannerViewRectangleTop", "bannerViewFullAdaptiveTop",
                           "bannerViewCustomWidthAdaptiveTop", "bannerViewSmartTop"}) {
    EXPECT_FALSE(showing(slot)) << slot;
    // Hidden slots keep their loaded view, ready for the next show.
    EXPECT_TRUE(loaded(slot)) << slot;
  }
  EXPECT_FALSE(visible_at(ads_sdk::BannerPosition::top));
  EXPECT_TRUE(showing("bannerViewTopLeft"));
  EXPECT_TRUE(showing("bannerViewTopRight"));
  ads->hideAllAdmobBanners();
  for (const auto& banner : network().state().banners) {
    EXPECT_FALSE(banner.visible);
  }
  // Five top views plus two corner views.
  EXPECT_EQ(network().state().banners.size(), 7u) << "hiding destroys nothing";
}

}  // namespace
}  // namespace ads_tests
