/*
 * Keeps a per-update copy of the ad network's state and turns it into banner boxes, a counted-down
 * full-screen ad and a timed consent notice. update must run each frame before the rest: click,
 * banner_at and draw work from what it stored and do not ask the network for its state again.
 * Rectangles are centre-based on a canvas whose origin is mid-screen with y upwards, and the same
 * rectangle functions serve drawing and hit tests, so a tap lands where the box is seen.
 */
#include "platform/render/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace render {

namespace {

constexpr float kConsentNoticeSeconds = 2.5f;

bool rewarded(ads_sdk::AdFormat format) {
  return format == ads_sdk::AdFormat::rewarded ||
         format == ads_sdk::AdFormat::rewarded_interstitial;
}

// dx and dy run from -1 to 1 across the rectangle, so (-1, 1) is its top left and (1, -1) its
// bottom right.
ImVec2 corner(const CanvasFit& fit, const UiRect& r, float dx, float dy) {
  return {fit.to_window_x(r.x + dx * r.width / 2), fit.to_window_y(r.y + dy * r.height / 2)};
}

void box(ImDrawList& list, const CanvasFit& fit, const UiRect& r, ImU32 fill, const char* label) {
  const ImVec2 lo = corner(fit, r, -1, 1);
  const ImVec2 hi = corner(fit, r, 1, -1);
  list.AddRectFilled(lo, hi, fill, 4.0f * fit.scale);
  list.AddRect(lo, hi, IM_COL32(255, 255, 255, 200), 4.0f * fit.scale, 0, 1.5f * fit.scale);
  const float size = 16.0f * fit.scale;
  // Measured with the same wrap width that AddText gets below; otherwise a label that wraps would
  // be centred by the wrong height.
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, hi.x - lo.x, label);
  list.AddText(ImGui::GetFont(), size, {(lo.x + hi.x - extent.x) / 2, (lo.y + hi.y - extent.y) / 2},
               IM_COL32(255, 255, 255, 255), label, nullptr, hi.x - lo.x);
}

}  // namespace

// On the 960x540 canvas the right edge is at 380 + 70 = 450, which leaves 30 units to the screen's
// side.
UiRect AdOverlay::close_button(const UiScreen& screen) {
  return {screen.width / 2 - 100.0f, screen.height / 2 - 50.0f, 140.0f, 44.0f};
}
UiRect AdOverlay::skip_button(const UiScreen& screen) {
  UiRect r = close_button(screen);
  r.x = -r.x;
  return r;
}

UiRect AdOverlay::banner_rect(ads_sdk::BannerSize size, ads_sdk::BannerPosition position,
                              const UiScreen& screen) {
  UiRect r;
  switch (size) {
    case ads_sdk::BannerSize::medium_rectangle:
      r.width = 300.0f;
      r.height = 250.0f;
      break;
    case ads_sdk::BannerSize::adaptive_full_width:
    case ads_sdk::BannerSize::smart:
      r.width = screen.width;
      r.height = 50.0f;
      break;
    case ads_sdk::BannerSize::adaptive_width_500:
      r.width = 500.0f;
      r.height = 50.0f;
      break;
    case ads_sdk::BannerSize::standard:
      r.width = 320.0f;
      r.height = 50.0f;
      break;
  }
  // Clamped before left is computed, so a banner wider than the screen stays on it: 320 on a
  // 300-wide screen becomes 300, and left becomes 0. For the standard size on 960x540, left is
  // -480 + 160 = -320 and top is 270 - 25 = 245.
  r.width = std::min(r.width, screen.width);
  const float left = -screen.width / 2 + r.width / 2;
  const float top = screen.height / 2 - r.height / 2;
  switch (position) {
    case ads_sdk::BannerPosition::top:
      r.y = top;
      break;
    case ads_sdk::BannerPosition::bottom:
      r.y = -top;
      break;
    case ads_sdk::BannerPosition::top_left:
      r.x = left;
      r.y = top;
      break;
    case ads_sdk::BannerPosition::top_right:
      r.x = -left;
      r.y = top;
      break;
    case ads_sdk::BannerPosition::bottom_left:
      r.x = left;
      r.y = -top;
      break;
    case ads_sdk::BannerPosition::bottom_right:
      r.x = -left;
      r.y = -top;
      break;
    case ads_sdk::BannerPosition::center:
      break;
  }
  return r;
}

void AdOverlay::update(ads_sdk::AdNetwork& network, float real_seconds) {
  state_ = network.state();
  if (!state_.fullscreen) {
    fullscreen_.reset();
  } else if (!fullscreen_ || fullscreen_->unit != state_.fullscreen->unit ||
             fullscreen_->format != state_.fullscreen->format) {
    // A newly seen ad starts with the full count; this call's real_seconds is not taken off, since
    // that time passed before the ad was shown.
    fullscreen_ = OnScreen{state_.fullscreen->format, state_.fullscreen->unit, kAdSeconds};
  } else {
    fullscreen_->seconds_left = std::max(0.0f, fullscreen_->seconds_left - real_seconds);
  }
  // The count only tells that requests came in: several between two updates give one notice, and
  // one arriving during a notice restarts its time. A request is marked as seen even when no
  // consent is required.
  if (state_.consent_requests > consent_requests_seen_) {
    consent_requests_seen_ = state_.consent_requests;
    if (network.config().consent_required) {
      consent_notice_left_ = kConsentNoticeSeconds;
    }
  } else {
    consent_notice_left_ = std::max(0.0f, consent_notice_left_ - real_seconds);
  }
}

bool AdOverlay::click(ads_sdk::AdNetwork& network, const UiScreen& screen, float x, float y) {
  if (!fullscreen_) {
    return false;
  }
  // update clamps the count at exactly zero, so Close and Skip are never live together. Formats
  // without a reward have no early way out.
  if (fullscreen_->seconds_left <= 0.0f && close_button(screen).contains(x, y)) {
    // Watched to the end: a rewarded ad earns its reward as it closes.
    network.finish_on_screen();
    // Dropped here rather than at the next update, so covering() is false at once and a following
    // ad of the same unit gets a fresh count.
    fullscreen_.reset();
  } else if (rewarded(fullscreen_->format) && fullscreen_->seconds_left > 0.0f &&
             skip_button(screen).contains(x, y)) {
    network.close_on_screen();
    fullscreen_.reset();
  }
  // Clicks that miss both buttons are still taken, which keeps them from the game below.
  return true;
}

std::vector<UiRect> AdOverlay::shown_banners(const UiScreen& screen) const {
  std::vector<UiRect> out;
  for (const auto& banner : state_.banners) {
    if (banner.loaded && banner.visible) {
      out.push_back(banner_rect(banner.size, banner.position, screen));
    }
  }
  return out;
}

bool AdOverlay::banner_at(const UiScreen& screen, float x, float y) const {
  for (const UiRect& banner : shown_banners(screen)) {
    if (banner.contains(x, y)) {
      return true;
    }
  }
  return false;
}

void AdOverlay::draw(ImDrawList& list, const CanvasFit& fit) const {
  for (const auto& banner : state_.banners) {
    if (banner.loaded && banner.visible) {
      const std::string label = "Ad banner: " + banner.unit;
      box(list, fit, banner_rect(banner.size, banner.position, fit.screen()),
          IM_COL32(30, 60, 120, 235), label.c_str());
    }
  }
  // Drawn after the banners but before the full-screen ad, which therefore hides it while its time
  // keeps running.
  if (consent_notice_left_ > 0.0f) {
    box(list, fit, {0.0f, 0.0f, 520.0f, 180.0f}, IM_COL32(20, 20, 28, 240),
        "Your privacy choices\n\nThis game and its ad partners ask for your consent to "
        "show ads.\nYour answer has been saved.");
  }
  if (!fullscreen_) {
    return;
  }
  list.AddRectFilled({0, 0}, {fit.origin_x * 2, fit.origin_y * 2}, IM_COL32(16, 16, 24, 250));
  const std::string title =
      std::string(ads_sdk::format_name(fullscreen_->format)) + " ad (" + fullscreen_->unit + ")";
  box(list, fit, {0.0f, 20.0f, 560.0f, 260.0f}, IM_COL32(60, 40, 110, 255), title.c_str());
  if (fullscreen_->seconds_left > 0.0f) {
    // Rounded up, so 4.2 seconds reads as 5 and the text never shows 0 while the ad is still
    // counting.
    const std::string left =
        "Ad ends in " + std::to_string(static_cast<int>(std::ceil(fullscreen_->seconds_left))) +
        " s";
    box(list, fit, {0.0f, -160.0f, 260.0f, 40.0f}, IM_COL32(0, 0, 0, 200), left.c_str());
    if (rewarded(fullscreen_->format)) {
      box(list, fit, skip_button(fit.screen()), IM_COL32(90, 90, 90, 255), "Skip (no reward)");
    }
  } else {
    box(list, fit, close_button(fit.screen()), IM_COL32(200, 60, 40, 255),
        rewarded(fullscreen_->format) ? "Close (reward earned)" : "Close");
  }
}

}  // namespace render
