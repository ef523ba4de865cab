#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network.h"
#include "platform/render/ui/ui_drawer.h"
#include "platform/render/ui/ui_layout.h"
#include "platform/render/ui/ui_screen.h"

namespace render {

/// The simulated network's ads as the player sees them: banners as labelled
/// boxes at their slot, a full-screen ad as an overlay that counts down and
/// then offers its close button, and a short consent notice when the
/// network asks for consent. A rewarded ad earns its reward only when it
/// has been watched to the end; skipping it early closes it without one.
class AdOverlay {
 public:
  /// Seconds a full-screen ad plays before it can be closed with its reward.
  static constexpr float kAdSeconds = 5.0f;

  /// Follows the network's state; `real_seconds` since the last call.
  void update(ads_sdk::AdNetwork& network, float real_seconds);
  /// Draws over everything else.
  void draw(ImDrawList& list, const CanvasFit& fit) const;
  /// A click at a point of the reference canvas. True when the overlay took
  /// it (the full-screen ad covers the whole screen).
  bool click(ads_sdk::AdNetwork& network, const UiScreen& screen, float x, float y);
  /// A banner is shown at this point of the canvas: it takes the tap.
  bool banner_at(const UiScreen& screen, float x, float y) const;
  /// A full-screen ad is on screen: the game below takes no input.
  bool covering() const { return fullscreen_.has_value(); }
  /// The consent notice is on screen (the network asked for consent and
  /// says a form is required).
  bool consent_showing() const { return consent_notice_left_ > 0.0f; }

  /// Places of the overlay's buttons: Close in the screen's top right
  /// corner, Skip in its top left, inside the margins on every shape of
  /// screen (on the 960x540 reference at x = +-380, y = 220).
  static UiRect close_button(const UiScreen& screen);
  static UiRect skip_button(const UiScreen& screen);
  /// Where a banner of that size and position sits on that screen.
  static UiRect banner_rect(ads_sdk::BannerSize size, ads_sdk::BannerPosition position,
                            const UiScreen& screen);
  /// The banners shown now (loaded and visible), on that screen.
  std::vector<UiRect> shown_banners(const UiScreen& screen) const;

 private:
  struct OnScreen {
    ads_sdk::AdFormat format = ads_sdk::AdFormat::interstitial;
    std::string unit;
    float seconds_left = kAdSeconds;
  };

  ads_sdk::NetworkState state_;
  std::optional<OnScreen> fullscreen_;
  int consent_requests_seen_ = 0;
  float consent_notice_left_ = 0.0f;
};

}  // namespace render
