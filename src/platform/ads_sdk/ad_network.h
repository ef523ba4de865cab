#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/callback_thread.h"
#include "platform/ads_sdk/fullscreen_ad.h"
#include "platform/ads_sdk/network_config.h"
#include "platform/core/registry/service.h"

namespace engine {
class World;
}

namespace ads_sdk {

struct NetworkCore;

/// A live banner view as the network reports it.
struct BannerState {
  std::string unit;
  BannerSize size = BannerSize::standard;
  BannerPosition position = BannerPosition::top;
  bool loaded = false;
  bool visible = false;
};

/// The full-screen ad on screen.
struct ScreenState {
  AdFormat format = AdFormat::interstitial;
  std::string unit;
};

/// Everything the automation protocol's `ads state` reports.
struct NetworkState {
  bool initialized = false;
  int consent_requests = 0;
  /// Load requests per format, indexed by AdFormat.
  std::array<int, kFormatCount> requests{};
  std::vector<BannerState> banners;
  std::optional<ScreenState> fullscreen;
};

/// The simulated mobile ad network, a world service. Its clock runs on the
/// real seconds of stepped frames: at the end of each frame it advances, and
/// every result that has come due is handed to the network's own thread,
/// which calls the game back. Game code must not touch scene objects from
/// those callbacks; it posts them to the world's main-thread queue.
class AdNetwork : public engine::Service {
 public:
  explicit AdNetwork(NetworkConfig config = {});
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Start-up.
  /// `on_complete` runs once the network is ready (never, when so configured).
  void initialize(std::function<void()> on_complete);
  /// Asks for the player's consent information; `done` gets an error or none.
  void update_consent_info(const ConsentRequest& request, std::function<void(AdError)> done);
  /// Shows the consent form when one is required; `done` gets an error or none.
  void load_and_show_consent_form_if_required(std::function<void(AdError)> done);
  /// Whether ads may be requested under the consent given.
  bool can_request_ads() const;

  // Ads.
  /// A new banner view; nothing is requested until `load`.
  std::shared_ptr<BannerView> create_banner(std::string unit, BannerSize size,
                                            BannerPosition position);
  /// Loads a full-screen ad of `format` for `unit`; `done` gets the ad, or
  /// null and an error. `format` must not be banner.
  void load(AdFormat format, std::string unit, const AdRequest& request,
            std::function<void(std::shared_ptr<FullScreenAd>, AdError)> done);

  // Simulation controls (configuration, the protocol, tests).
  NetworkConfig config() const;
  /// Applies the keys of `patch` (see apply_config); a message naming the
  /// wrong key, with nothing changed, or empty.
  std::string configure(const nlohmann::json& patch);
  NetworkState state() const;
  /// The ad on screen earns its reward, when it has one, and closes. False
  /// when no ad is on screen.
  bool finish_on_screen();
  /// The ad on screen closes without a reward. False when none is on screen.
  bool close_on_screen();

  /// Forgets everything this run did, as a new process would start: not
  /// initialised, no requests counted, nothing loaded, on screen or still to
  /// come, the clock at 0. The configuration stays. Ad handles given out
  /// before keep the old state alive and hear nothing more.
  void start_afresh();

  /// Moves the network clock on by `seconds` and delivers what came due.
  void advance(double seconds);
  /// Advances by the frame's real length.
  void end_of_frame(engine::World& world) override;

 private:
  bool end_on_screen(bool with_reward);
  static void shut_down(NetworkCore& core);

  std::shared_ptr<NetworkCore> core_;
  // Reused every frame, so a quiet frame allocates nothing.
  std::vector<std::function<void()>> batch_;
  // Declared last: joined first, while everything it might touch still exists.
  CallbackThread thread_;
};

/// The world's ad network; a default one is installed on first use when the
/// app has not installed its configured network.
AdNetwork& ad_network(engine::World& world);

}  // namespace ads_sdk
