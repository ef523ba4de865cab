#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// The simulated mobile ad network that the game's ad code talks to.
namespace ads_sdk {

/// The kinds of ad the network serves.
enum class AdFormat { banner, interstitial, rewarded_interstitial, rewarded, app_open };
inline constexpr std::size_t kFormatCount = 5;

enum class BannerSize {
  standard,
  medium_rectangle,
  adaptive_full_width,
  adaptive_width_500,
  smart
};

enum class BannerPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };

/// Names used in the network's state report ("banner", "rewarded_interstitial", ...).
std::string_view format_name(AdFormat format);
std::string_view size_name(BannerSize size);
std::string_view position_name(BannerPosition position);

/// The network's public test unit of a format: always fills, never bills.
const std::string& test_unit(AdFormat format);

/// An ad request; the game sends a fresh, empty one with every load.
struct AdRequest {};

/// Parameters of a consent-information update.
struct ConsentRequest {
  bool under_age_of_consent = false;
};

/// Set when a call of the network completed with an error.
using AdError = std::optional<std::string>;

}  // namespace ads_sdk
