#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/ads_sdk/ad_network.h"
#include "support/game/game_fixture.h"

namespace ads_tests {

/// A world whose build order is three empty scenes ("StartUp", "MainMenu",
/// "GamePlay") with "StartUp" loaded, every ad type registered, and a fresh
/// simulated ad network. Network callbacks reach the game through the
/// main-thread queue, so tests step frames, never sleep.
class AdsTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  ads_sdk::AdNetwork& network() { return ads_sdk::ad_network(world()); }
  void configure(const nlohmann::json& patch);
  /// A new ad manager on a root object of the active scene, with `ram_mb` of
  /// device memory and the given identifiers.
  AdsManager& make_manager(int ram_mb = 4096);
  /// Calls InitializeAdmob and steps until the network is ready and the
  /// first interstitial, rewarded and app-open loads have come back.
  void start(AdsManager& ads);
  /// Steps frames of 1/60 s until `done` or `max_seconds` of stepped time;
  /// true when `done` held.
  bool step_until(const std::function<bool()>& done, float max_seconds = 10.0f);
  /// Steps long enough for every load of the default latency to come back.
  void settle() { run_for(0.6f); }

  int requests(ads_sdk::AdFormat format) {
    return network().state().requests[static_cast<std::size_t>(format)];
  }
  /// Units of the live banner views, oldest first.
  std::vector<std::string> banner_units();
  /// The full-screen ad on screen, or "" when none.
  std::string on_screen();
  std::string active_scene() const;

  // Registered state, read as the protocol reads it.
  static bool flag(const AdsManager& ads, const std::string& name);
  static int int_state(const AdsManager& ads, const std::string& name);
  /// The unit of the ad an ad field holds, or "" when it is empty.
  static std::string unit_in(const AdsManager& ads, const std::string& name);
};

}  // namespace ads_tests
