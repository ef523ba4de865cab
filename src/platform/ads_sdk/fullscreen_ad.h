#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace ads_sdk {

struct NetworkCore;

/// A loaded interstitial, rewarded interstitial, rewarded or app-open ad.
/// It can be shown once, and only before it expires.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unit,
               double expires_at);

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }

  /// Loaded, not expired, not shown yet and not destroyed.
  bool can_show() const;
  /// Puts the ad on screen: the impression event follows. An ad that cannot
  /// be shown, or another ad on screen, gives the failed-to-show event.
  void show();
  /// As `show`, for rewarded formats: `on_reward` runs when the player has
  /// earned the reward (type and amount are the network's).
  void show(std::function<void(std::string type, int amount)> on_reward);
  void destroy();

  void set_on_impression(std::function<void()> listener);
  void set_on_closed(std::function<void()> listener);
  void set_on_failed_to_show(std::function<void(std::string error)> listener);

  bool rewarded() const {
    return format_ == AdFormat::rewarded || format_ == AdFormat::rewarded_interstitial;
  }

 private:
  friend class AdNetwork;

  void start_show(std::function<void(std::string, int)> on_reward);

  std::shared_ptr<NetworkCore> core_;
  AdFormat format_;
  std::string unit_;
  double expires_at_;
  // Guarded by the core's mutex.
  bool shown_ = false;
  bool destroyed_ = false;
  std::function<void()> on_impression_;
  std::function<void()> on_closed_;
  std::function<void(std::string)> on_failed_to_show_;
  std::function<void(std::string, int)> on_reward_;
};

}  // namespace ads_sdk
