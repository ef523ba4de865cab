#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network.h"
#include "support/game/game_fixture.h"

namespace state_tests {

/// Every ad and start-up type registered; a content folder whose build order
/// is the game's start-up path ("Splash", "StartUp", "MainMenu") made of the
/// real scene files.
class StartUpTest : public testing_support::GameTest {
 protected:
  void SetUp() override;
  engine::WorldOptions options() const override;

  ads_sdk::AdNetwork& network() { return ads_sdk::ad_network(world()); }
  std::string active_scene() const;
  /// Steps frames for `seconds`, noting each scene that becomes active.
  void run_noting_scenes(float seconds);

  int ram_mb_ = 4096;
  /// Scenes in the order they became active.
  std::vector<std::string> visited_;
};

}  // namespace state_tests
