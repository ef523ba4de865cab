/*
 * Sizes the layout's screen from a window and finds the area its banners leave free. Call of()
 * first, then add_banners(), which places banners by the finished size and scale, and safe() last,
 * since it reads the collected rectangles.
 */
#include "platform/render/ui/ui_screen.h"

#include <algorithm>

#include "platform/ads_sdk/ad_network.h"
#include "platform/render/ad_overlay.h"

namespace render {

UiScreen UiScreen::of(float window_width, float window_height) {
  UiScreen screen;
  if (window_width <= 0.0f || window_height <= 0.0f) {
    return screen;
  }
  // A landscape screen fits 960x540 units; a tall one (a phone held
  // upright) gets at least 720 across, so that its words stay readable,
  // and the layout's rows wrap into that width.
  screen.scale =
      std::max(std::min(window_width / kReferenceWidth, window_height / kReferenceHeight),
               std::min(window_width, window_height) / kNarrowestWidth);
  // A 1920x1080 window gets scale max(2, 1.5) = 2 and 960x540 units; an upright 1080x1920 one gets
  // max(1.125, 1.5) = 1.5 and 720x1280.
  screen.width = window_width / screen.scale;
  screen.height = window_height / screen.scale;
  return screen;
}

void UiScreen::add_banners(const ads_sdk::NetworkState& network) {
  for (const auto& banner : network.banners) {
    if (banner.visible) {
      banners.push_back(AdOverlay::banner_rect(banner.size, banner.position, *this));
    }
  }
}

UiRect UiScreen::safe() const {
  float l = -width / 2 + kMargin;
  float r = width / 2 - kMargin;
  float b = -height / 2 + kMargin;
  float t = height / 2 - kMargin;
  for (const UiRect& banner : banners) {
    const bool at_top = banner.top() >= height / 2 - 0.5f;
    const bool at_bottom = banner.bottom() <= -height / 2 + 0.5f;
    const bool at_left = banner.left() <= -width / 2 + 0.5f;
    const bool at_right = banner.right() >= width / 2 - 0.5f;
    // Compares shares of the screen to settle corners: on 960x540 a 320x50 banner (0.33 against
    // 0.09) trims the top or bottom, a 300x250 one (0.31 against 0.46) trims a side.
    const bool strip = banner.width / width >= banner.height / height;
    if (at_top && (strip || !(at_left || at_right))) {
      t = std::min(t, banner.bottom() - kMargin / 2);
    } else if (at_bottom && (strip || !(at_left || at_right))) {
      b = std::max(b, banner.top() + kMargin / 2);
    } else if (at_left) {
      l = std::max(l, banner.right() + kMargin / 2);
    } else if (at_right) {
      r = std::min(r, banner.left() - kMargin / 2);
    }
  }
  return UiRect::from_edges(l, r, b, t);
}

}  // namespace render
