#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/network_config.h"

namespace ads_sdk {

class BannerView;
class FullScreenAd;

/// What the network shares with the ad handles it gives out: the clock, the
/// configuration, the timeline of results still to come and the live ads.
/// Handles keep it alive, so a handle outliving the network is harmless.
/// Every member is guarded by `mutex`.
struct NetworkCore {
  /// A result due at `due` on the network clock. `fire` runs on the main
  /// thread under the lock, updates the network's state and returns the
  /// callback to hand to the game (empty for none).
  struct Pending {
    double due = 0.0;
    std::uint64_t order = 0;
    std::function<std::function<void()>()> fire;
  };

  std::mutex mutex;
  NetworkConfig config;
  double clock = 0.0;
  std::uint64_t next_order = 0;
  std::vector<Pending> pending;
  bool shut_down = false;

  bool initialized = false;
  int consent_requests = 0;
  std::array<int, kFormatCount> requests{};
  std::vector<std::weak_ptr<BannerView>> banners;
  /// Held while on screen: the game may drop its handle before the ad closes.
  std::shared_ptr<FullScreenAd> on_screen;

  /// Schedules `fire` after `delay` seconds (0: at the next tick). Lock held.
  /// Nothing is scheduled once the network has gone: no one would deliver it.
  void schedule(double delay, std::function<std::function<void()>()> fire) {
    if (shut_down) {
      return;
    }
    pending.push_back({clock + delay, next_order++, std::move(fire)});
  }
};

}  // namespace ads_sdk
