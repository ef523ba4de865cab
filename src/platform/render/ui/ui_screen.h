#pragma once

#include <vector>

#include "platform/render/ui/ui_rect.h"

namespace ads_sdk {
struct NetworkState;
}

namespace render {

/// The screen as the layout sees it, in layout units: 540 of them to the
/// height of a 16:9 screen, so that sizes follow the window's height (and
/// its pixel density); a wider or taller window has more units across or
/// down, never fewer than 960 by 540 (720 across when held upright).
/// Centre-based, +Y up, like UiRect.
struct UiScreen {
  /// Space kept clear along every edge (rounded corners, notches, a thumb).
  static constexpr float kMargin = 12.0f;
  /// A tall screen is never narrower than this.
  static constexpr float kNarrowestWidth = 720.0f;

  float width = kReferenceWidth;
  float height = kReferenceHeight;
  /// Window pixels per layout unit.
  float scale = 1.0f;
  /// Banners on screen now, in layout units.
  std::vector<UiRect> banners;

  /// The screen of a window of that many pixels, without banners.
  static UiScreen of(float window_width, float window_height);
  /// Adds the banners the network shows (and those it is loading to show:
  /// their strip is kept before they arrive, so nothing jumps).
  void add_banners(const ads_sdk::NetworkState& network);

  UiRect whole() const { return {0.0f, 0.0f, width, height}; }
  /// The screen less its margins and the strips its banners take: a banner
  /// along the top or bottom edge (or in a corner, when wider than tall for
  /// the screen) takes a strip across the screen, one on a side a column.
  UiRect safe() const;
};

}  // namespace render
