/*
 * Turns the network's enums into fixed text and gives each ad format a test unit. The switches
 * have no default case, so a compiler that warns about unhandled enum values can point out a newly
 * added one; a value outside the enum falls through to "unknown".
 */
#include "platform/ads_sdk/ad_types.h"

namespace ads_sdk {

std::string_view format_name(AdFormat format) {
  switch (format) {
    case AdFormat::banner:
      return "banner";
    case AdFormat::interstitial:
      return "interstitial";
    case AdFormat::rewarded_interstitial:
      return "rewarded_interstitial";
    case AdFormat::rewarded:
      return "rewarded";
    case AdFormat::app_open:
      return "app_open";
  }
  return "unknown";
}

std::string_view size_name(BannerSize size) {
  switch (size) {
    case BannerSize::standard:
      return "standard";
    case BannerSize::medium_rectangle:
      return "medium_rectangle";
    case BannerSize::adaptive_full_width:
      return "adaptive_full_width";
    case BannerSize::adaptive_width_500:
      return "adaptive_width_500";
    case BannerSize::smart:
      return "smart";
  }
  return "unknown";
}

std::string_view position_name(BannerPosition position) {
  switch (position) {
    case BannerPosition::top:
      return "top";
    case BannerPosition::bottom:
      return "bottom";
    case BannerPosition::top_left:
      return "top_left";
    case BannerPosition::top_right:
      return "top_right";
    case BannerPosition::bottom_left:
      return "bottom_left";
    case BannerPosition::bottom_right:
      return "bottom_right";
    case BannerPosition::center:
      return "center";
  }
  return "unknown";
}

const std::string& test_unit(AdFormat format) {
  // The entries follow the order of AdFormat, because the cast value is the index: rewarded is 3
  // and picks the fourth string. A new format needs an entry here and a larger kFormatCount.
  // Static storage keeps the returned reference valid.
  static const std::array<std::string, kFormatCount> units = {
      "test/banner/0001", "test/interstitial/0001", "test/rewarded_interstitial/0001",
      "test/rewarded/0001", "test/app_open/0001"};
  return units[static_cast<std::size_t>(format)];
}

}  // namespace ads_sdk
