/*
 * Plays full-screen ads through the overlay against an ad network whose clock the tests move by
 * hand, then checks what the overlay covers and which callbacks arrive, in order. An ad is loaded,
 * the network advanced, the ad shown and the network advanced again before the overlay's update
 * can pick it up. Overlay time moves separately, through update. Clicks go to the centre of a
 * button, and events are read after one more advance so that pending callbacks have run.
 */
#include "platform/render/ad_overlay.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/fullscreen_ad.h"
#include "platform/core/log.h"

namespace {

using ads_sdk::AdFormat;
using render::AdOverlay;

class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log().set_echo(nullptr); }

  /// Puts an ad of `format` on screen and notes its reward and its close.
  void show(AdFormat format) {
    network.load(format, "unit/x", {}, [this](std::shared_ptr<ads_sdk::FullScreenAd> ad, auto) {
      std::lock_guard lock(mutex);
      loaded = std::move(ad);
    });
    // The load has to finish within this second of network time, because the ad is used straight
    // afterwards.
    network.advance(1.0);
    ASSERT_NE(loaded, nullptr);
    loaded->set_on_closed([this] { note("closed"); });
    loaded->show([this](std::string, int) { note("reward"); });
    // Moves no time, but lets the network handle the show before the overlay looks for an ad.
    network.advance(0.0);
    overlay.update(network, 0.0f);
    ASSERT_TRUE(overlay.covering());
  }
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    events.push_back(what);
  }
  std::vector<std::string> taken() {
    network.advance(0.0);
    std::lock_guard lock(mutex);
    // Empties the list while handing it over, so a second call returns just what came since.
    return std::exchange(events, {});
  }
  void click(const render::UiRect& at) { overlay.click(network, at.x, at.y); }

  ads_sdk::AdNetwork network;
  AdOverlay overlay;
  // Held by the callbacks while they store the ad or add an event, and by taken() while it
  // collects them.
  std::mutex mutex;
  std::shared_ptr<ads_sdk::FullScreenAd> loaded;
  std::vector<std::string> events;
};

TEST_F(AdOverlayTest, ARewardedAdWatchedToTheEndEarnsItsRewardAsItCloses) {
  show(AdFormat::rewarded);
  click(AdOverlay::close_button());
  EXPECT_TRUE(overlay.covering()) << "no close button while the ad still plays";
  // Runs the whole countdown in one update, after which the same click that did nothing before
  // closes the ad.
  overlay.update(network, AdOverlay::kAdSeconds);
  click(AdOverlay::close_button());
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(taken(), (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(AdOverlayTest, SkippingARewardedAdEarlyClosesItWithoutTheReward) {
  show(AdFormat::rewarded_interstitial);
  // Half the countdown is too little to earn the reward, so skipping leaves "closed" as the sole
  // event.
  overlay.update(network, AdOverlay::kAdSeconds / 2);
  click(AdOverlay::skip_button());
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(taken(), (std::vector<std::string>{"closed"}));
}

TEST_F(AdOverlayTest, AnInterstitialHasNoSkipAndClosesOnceItsCountdownEnds) {
  show(AdFormat::interstitial);
  click(AdOverlay::skip_button());
  EXPECT_TRUE(overlay.covering());
  overlay.update(network, AdOverlay::kAdSeconds);
  click(AdOverlay::close_button());
  EXPECT_EQ(taken(), (std::vector<std::string>{"closed"}));
}

TEST_F(AdOverlayTest, TheConsentNoticeShowsOnlyWhenTheNetworkRequiresAForm) {
  for (const bool required : {false, true}) {
    // A new network and overlay for each round keep one round's consent state out of the next.
    ads_sdk::AdNetwork consent_network;
    ASSERT_EQ(consent_network.configure(nlohmann::json{{"consent_required", required}}), "");
    AdOverlay notice;
    consent_network.update_consent_info({}, [](ads_sdk::AdError) {});
    notice.update(consent_network, 0.0f);
    EXPECT_EQ(notice.consent_showing(), required);
    notice.update(consent_network, 10.0f);
    EXPECT_FALSE(notice.consent_showing()) << "it goes after a moment";
  }
}

TEST(AdOverlayPlaces, BannersSitInTheirSlotInsideTheCanvas) {
  using ads_sdk::BannerPosition;
  using ads_sdk::BannerSize;
  const render::UiRect top = AdOverlay::banner_rect(BannerSize::standard, BannerPosition::top);
  EXPECT_FLOAT_EQ(top.x, 0.0f);
  // Rectangles are placed by their centre, with the canvas origin in the middle and y upwards, so
  // a top banner's upper edge is at plus half the reference height.
  EXPECT_FLOAT_EQ(top.y + top.height / 2, render::kReferenceHeight / 2);
  const render::UiRect corner =
      AdOverlay::banner_rect(BannerSize::medium_rectangle, BannerPosition::bottom_right);
  EXPECT_FLOAT_EQ(corner.x + corner.width / 2, render::kReferenceWidth / 2);
  EXPECT_FLOAT_EQ(corner.y - corner.height / 2, -render::kReferenceHeight / 2);
  EXPECT_FLOAT_EQ(corner.height, 250.0f);
}

}  // namespace
