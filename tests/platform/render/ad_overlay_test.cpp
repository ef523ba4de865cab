/*
 * Drives the full-screen ad overlay against a simulated ad network and checks its buttons, its
 * timing and the callbacks that reach the game, then checks where buttons and banners are laid
 * out. The fixture loads and shows one ad, and the tests move its countdown with overlay updates
 * and click at button centres. Ad callbacks are written down as events, which a test collects
 * after giving the network one more step. The layout tests need no network and work on screens of
 * several shapes.
 */
#include "platform/render/ad_overlay.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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
    // The callback only stores the ad. Advancing the network by one second lets the load finish,
    // and the assertion stops here if it has not.
    network.load(format, "unit/x", {}, [this](std::shared_ptr<ads_sdk::FullScreenAd> ad, auto) {
      std::lock_guard lock(mutex);
      loaded = std::move(ad);
    });
    network.advance(1.0);
    ASSERT_NE(loaded, nullptr);
    // Both callbacks are attached through the same event list, so a test can check their order as
    // well as whether they ran.
    loaded->set_on_closed([this] { note("closed"); });
    loaded->show([this](std::string, int) { note("reward"); });
    network.advance(0.0);
    // An update of zero seconds lets the overlay pick up the shown ad without using any of its
    // countdown, so each test starts with the full kAdSeconds ahead.
    overlay.update(network, 0.0f);
    ASSERT_TRUE(overlay.covering());
  }
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    events.push_back(what);
  }
  std::vector<std::string> taken() {
    // Advance before locking: note() takes the same mutex, which is not recursive, so a callback
    // run from advance() on this thread would deadlock if the lock were already held.
    network.advance(0.0);
    std::lock_guard lock(mutex);
    // Leaves the list empty, so a second call returns only what happened since the first.
    return std::exchange(events, {});
  }
  // A UiRect's x and y are its centre, so this clicks the middle of the button.
  void click(const render::UiRect& at) { overlay.click(network, screen, at.x, at.y); }

  render::UiScreen screen = render::UiScreen::of(960.0f, 540.0f);
  ads_sdk::AdNetwork network;
  AdOverlay overlay;
  // Guards loaded and events where the network's callbacks write them.
  std::mutex mutex;
  std::shared_ptr<ads_sdk::FullScreenAd> loaded;
  std::vector<std::string> events;
};

TEST_F(AdOverlayTest, ARewardedAdWatchedToTheEndEarnsItsRewardAsItCloses) {
  show(AdFormat::rewarded);
  click(AdOverlay::close_button(screen));
  // The button's rectangle can be computed at any time, but a click on it has no effect until the
  // countdown is over.
  EXPECT_TRUE(overlay.covering()) << "no close button while the ad still plays";
  overlay.update(network, AdOverlay::kAdSeconds);
  click(AdOverlay::close_button(screen));
  EXPECT_FALSE(overlay.covering());
  // Comparing the whole list also fixes the order, reward before close, and rules out a second
  // reward.
  EXPECT_EQ(taken(), (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(AdOverlayTest, SkippingARewardedAdEarlyClosesItWithoutTheReward) {
  show(AdFormat::rewarded_interstitial);
  // Half the countdown is still running, so only the skip button can be what closes the ad.
  overlay.update(network, AdOverlay::kAdSeconds / 2);
  click(AdOverlay::skip_button(screen));
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(taken(), (std::vector<std::string>{"closed"}));
}

TEST_F(AdOverlayTest, AnInterstitialHasNoSkipAndClosesOnceItsCountdownEnds) {
  show(AdFormat::interstitial);
  click(AdOverlay::skip_button(screen));
  EXPECT_TRUE(overlay.covering());
  overlay.update(network, AdOverlay::kAdSeconds);
  click(AdOverlay::close_button(screen));
  EXPECT_EQ(taken(), (std::vector<std::string>{"closed"}));
}

TEST_F(AdOverlayTest, TheConsentNoticeShowsOnlyWhenTheNetworkRequiresAForm) {
  // Each pass builds its own network and overlay, so the notice of one case cannot carry over into
  // the other.
  for (const bool required : {false, true}) {
    ads_sdk::AdNetwork consent_network;
    // configure() returns an error text, and an empty one means the settings were accepted.
    ASSERT_EQ(consent_network.configure(nlohmann::json{{"consent_required", required}}), "");
    AdOverlay notice;
    consent_network.update_consent_info({}, [](ads_sdk::AdError) {});
    notice.update(consent_network, 0.0f);
    EXPECT_EQ(notice.consent_showing(), required);
    notice.update(consent_network, 10.0f);
    EXPECT_FALSE(notice.consent_showing()) << "it goes after a moment";
  }
}

TEST(AdOverlayPlaces, CloseAndSkipLieWhollyOnEveryShapeOfScreen) {
  // On an upright phone the screen is 720 units wide: a Close button kept at
  // the reference's x = 380 hung half off its right edge.
  for (const auto& [w, h] :
       {std::pair{960.0f, 540.0f}, std::pair{1920.0f, 1080.0f}, std::pair{540.0f, 960.0f},
        std::pair{1170.0f, 2532.0f}, std::pair{2560.0f, 1080.0f}}) {
    const render::UiScreen screen = render::UiScreen::of(w, h);
    for (const render::UiRect& button :
         {AdOverlay::close_button(screen), AdOverlay::skip_button(screen)}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      // Coordinates start at the middle of the screen, so the outer edge of a button on either
      // side is the distance of its centre plus half its width. On the 720-unit screen that edge
      // may reach at most 360 less the margin.
      EXPECT_LE(std::abs(button.x) + button.width / 2,
                screen.width / 2 - render::UiScreen::kMargin);
      EXPECT_LE(std::abs(button.y) + button.height / 2,
                screen.height / 2 - render::UiScreen::kMargin);
    }
  }
  // The reference shape keeps its exact place, so a change made for narrow screens cannot shift
  // the button here unnoticed.
  const render::UiScreen reference = render::UiScreen::of(960.0f, 540.0f);
  EXPECT_FLOAT_EQ(AdOverlay::close_button(reference).x, 380.0f);
  EXPECT_FLOAT_EQ(AdOverlay::close_button(reference).y, 220.0f);
}

TEST(AdOverlayPlaces, BannersSitInTheirSlotAtTheEdgesOfEveryScreen) {
  using ads_sdk::BannerPosition;
  using ads_sdk::BannerSize;
  // A 16:9 screen and a wider one: banners keep to the real edges.
  for (const auto& screen :
       {render::UiScreen::of(960.0f, 540.0f), render::UiScreen::of(2560.0f, 1080.0f)}) {
    const render::UiRect top =
        AdOverlay::banner_rect(BannerSize::standard, BannerPosition::top, screen);
    EXPECT_FLOAT_EQ(top.x, 0.0f);
    // With y pointing up from the centre, half the height is the top edge and its negative, below,
    // is the bottom one. No margin is allowed for: banners touch the edge.
    EXPECT_FLOAT_EQ(top.top(), screen.height / 2);
    const render::UiRect corner =
        AdOverlay::banner_rect(BannerSize::medium_rectangle, BannerPosition::bottom_right, screen);
    EXPECT_FLOAT_EQ(corner.right(), screen.width / 2);
    EXPECT_FLOAT_EQ(corner.bottom(), -screen.height / 2);
    EXPECT_FLOAT_EQ(corner.height, 250.0f);
  }
}

TEST(AdOverlayPlaces, ABannerOnAnEdgeTakesAStripOfTheSafeAreaAndOneInACornerItsSide) {
  using ads_sdk::BannerPosition;
  using ads_sdk::BannerSize;
  render::UiScreen screen = render::UiScreen::of(1280.0f, 720.0f);
  // Taken before any banner is added, since safe() shrinks as the banners list grows; the later
  // checks measure against this copy.
  const render::UiRect free = screen.safe();
  screen.banners.push_back(
      AdOverlay::banner_rect(BannerSize::standard, BannerPosition::top_left, screen));
  EXPECT_LE(screen.safe().top(), screen.banners.back().bottom()) << "a strip across the top";
  EXPECT_LT(screen.safe().top(), free.top() - 40.0f);
  // The wide banner sits in a corner yet costs height only: the left edge has not moved.
  EXPECT_FLOAT_EQ(screen.safe().left(), free.left());
  screen.banners.push_back(
      AdOverlay::banner_rect(BannerSize::medium_rectangle, BannerPosition::bottom_left, screen));
  EXPECT_GT(screen.safe().left(), -screen.width / 2 + 300.0f) << "a column on the left";
  // The squarer banner costs width only, so the bottom edge stays where it was.
  EXPECT_FLOAT_EQ(screen.safe().bottom(), free.bottom());
  for (const render::UiRect& banner : screen.banners) {
    // Zero overlap still allows a banner and the safe area to share an edge.
    EXPECT_FLOAT_EQ(banner.overlap(screen.safe()), 0.0f);
  }
}

}  // namespace
