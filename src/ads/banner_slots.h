/*
 * Describes the banner slots as constant data, so that code handling banners can look up a slot's
 * size and position instead of spelling them out. An Id is the index of its row in kSlots, which
 * means the enumerators and the rows must stay in the same order. Nothing here checks that order,
 * and a mismatch would still compile.
 */
#pragma once

#include <array>
#include <cstddef>

#include "platform/ads_sdk/ad_types.h"

/// The 26 banner slots of the ad manager: a size and a position each, in the
/// order of the manager's view fields.
namespace banner_slots {

using ads_sdk::BannerPosition;
using ads_sdk::BannerSize;

// One row of the table. No two rows share both size and position, so the pair identifies a slot as
// well as its Id does.
struct Slot {
  // Points at a string literal, so it stays valid for the whole run and needs no owner.
  const char* view_field;
  BannerSize size;
  BannerPosition position;
};

// Values count up from 0 without gaps: RectangleTop is 7, and kSlots[7] is the medium rectangle at
// the top. The enum is unscoped, so an Id indexes the array without a cast.
enum Id : std::size_t {
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Center,
  RectangleTop,
  RectangleBottom,
  RectangleTopLeft,
  RectangleTopRight,
  RectangleBottomLeft,
  RectangleBottomRight,
  RectangleCenter,
  // The two adaptive groups put the centre first, while the groups above put it last, so an Id
  // cannot be worked out from group and position alone.
  FullAdaptiveCentre,
  FullAdaptiveTop,
  FullAdaptiveBottom,
  CustomWidthAdaptiveCentre,
  CustomWidthAdaptiveTop,
  CustomWidthAdaptiveTopLeft,
  CustomWidthAdaptiveTopRight,
  CustomWidthAdaptiveBottom,
  CustomWidthAdaptiveBottomLeft,
  CustomWidthAdaptiveBottomRight,
  SmartTop,
  SmartBottom,
  // Not a slot but their number, 26; it must stay last because it sets the array's length.
  kCount
};

// A surplus row fails to compile, but a forgotten one leaves a last row with a null view_field.
inline constexpr std::array<Slot, kCount> kSlots = {{
    {"bannerViewTop", BannerSize::standard, BannerPosition::top},
    {"bannerViewBottom", BannerSize::standard, BannerPosition::bottom},
    {"bannerViewTopLeft", BannerSize::standard, BannerPosition::top_left},
    {"bannerViewTopRight", BannerSize::standard, BannerPosition::top_right},
    {"bannerViewBottomLeft", BannerSize::standard, BannerPosition::bottom_left},
    {"bannerViewBottomRight", BannerSize::standard, BannerPosition::bottom_right},
    {"bannerViewCenter", BannerSize::standard, BannerPosition::center},
    {"bannerViewRectangleTop", BannerSize::medium_rectangle, BannerPosition::top},
    {"bannerViewRectangleBottom", BannerSize::medium_rectangle, BannerPosition::bottom},
    {"bannerViewRectangleTopLeft", BannerSize::medium_rectangle, BannerPosition::top_left},
    {"bannerViewRectangleTopRight", BannerSize::medium_rectangle, BannerPosition::top_right},
    {"bannerViewRectangleBottomLeft", BannerSize::medium_rectangle, BannerPosition::bottom_left},
    {"bannerViewRectangleBottomRight", BannerSize::medium_rectangle, BannerPosition::bottom_right},
    {"bannerViewRectangleCenter", BannerSize::medium_rectangle, BannerPosition::center},
    {"bannerViewFullAdaptiveCentre", BannerSize::adaptive_full_width, BannerPosition::center},
    {"bannerViewFullAdaptiveTop", BannerSize::adaptive_full_width, BannerPosition::top},
    {"bannerViewFullAdaptiveBottom", BannerSize::adaptive_full_width, BannerPosition::bottom},
    {"bannerViewCustomWidthAdaptiveCentre", BannerSize::adaptive_width_500, BannerPosition::center},
    {"bannerViewCustomWidthAdaptiveTop", BannerSize::adaptive_width_500, BannerPosition::top},
    {"bannerViewCustomWidthAdaptiveTopLeft", BannerSize::adaptive_width_500,
     BannerPosition::top_left},
    {"bannerViewCustomWidthAdaptiveTopRight", BannerSize::adaptive_width_500,
     BannerPosition::top_right},
    {"bannerViewCustomWidthAdaptiveBottom", BannerSize::adaptive_width_500, BannerPosition::bottom},
    {"bannerViewCustomWidthAdaptiveBottomLeft", BannerSize::adaptive_width_500,
     BannerPosition::bottom_left},
    {"bannerViewCustomWidthAdaptiveBottomRight", BannerSize::adaptive_width_500,
     BannerPosition::bottom_right},
    {"bannerViewSmartTop", BannerSize::smart, BannerPosition::top},
    {"bannerViewSmartBottom", BannerSize::smart, BannerPosition::bottom},
}};

}  // namespace banner_slots
