// The start-up path, from the first scene to the menu, in every case the ad
// network and the device can give.

#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "start_up_fixture.h"

namespace state_tests {
namespace {

// The defaults describe an ordinary device and a network that starts without errors, so a case
// spells out only what differs, plus the fields before it in order.
struct PathCase {
  const char* name;
  nlohmann::json network;
  int ram_mb = 4096;
  bool remove_manager = false;
  std::size_t error_lines = 0;
  bool network_started = true;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class StartUpPathTest : public StartUpTest, public ::testing::WithParamInterface<PathCase> {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, because options() copies ram_mb_ into the world's options.
    ram_mb_ = GetParam().ram_mb;
    StartUpTest::SetUp();
  }
};

TEST_P(StartUpPathTest, ReachesTheMainMenuExactlyOnce) {
  const PathCase& c = GetParam();
  // An empty string means the settings were accepted. They are applied before Splash loads, so
  // they hold for the whole path.
  ASSERT_EQ(network().configure(c.network), "");
  ASSERT_TRUE(world().scenes().load_now("Splash"));
  visited_.push_back(active_scene());
  run_noting_scenes(5.1f);
  ASSERT_EQ(active_scene(), "StartUp");
  if (c.remove_manager) {
    ASSERT_TRUE(AdsManager::instance);
    // Removed only once StartUp is active, so the rest of the path has to reach the menu without
    // it.
    world().destroy(AdsManager::instance->object());
  }
  // Long enough for slow_init, whose 12 seconds end inside this window, so that case still expects
  // an initialized network.
  run_noting_scenes(30.0f);
  EXPECT_EQ(visited_, (std::vector<std::string>{"Splash", "StartUp", "MainMenu"}));
  EXPECT_EQ(network().state().initialized, c.network_started);
  EXPECT_EQ(errors(), c.error_lines);
}

// After the network settings come memory, manager removal, expected error lines and whether the
// network starts. With 2047 MB, low_end_device expects the menu but no started network.
INSTANTIATE_TEST_SUITE_P(
    EveryCase, StartUpPathTest,
    ::testing::Values(
        PathCase{"ads_allowed", nlohmann::json::object()},
        PathCase{"with_consent_form", {{"consent_required", true}}},
        PathCase{"ads_not_allowed", {{"can_request", false}}, 4096, false, 0, false},
        PathCase{"init_never_completes", {{"init", "never"}}, 4096, false, 0, false},
        PathCase{"slow_init", {{"init_seconds", 12.0}}, 4096, false, 0, true},
        PathCase{"consent_update_error", {{"consent_update_error", true}}, 4096, false, 1, false},
        PathCase{"consent_form_error",
                 {{"consent_required", true}, {"consent_form_error", true}},
                 4096,
                 false,
                 1,
                 false},
        PathCase{"low_end_device", nlohmann::json::object(), 2047, false, 0, false},
        PathCase{"no_ad_manager", nlohmann::json::object(), 4096, true, 0, false}),
    [](const ::testing::TestParamInfo<PathCase>& param_info) {
      // Becomes part of the test's name, so each case name must be unique and use only letters,
      // digits and underscores.
      return std::string(param_info.param.name);
    });

TEST_F(StartUpTest, TheMenuIsReachedSoonWhenAdsStartNormally) {
  ASSERT_TRUE(world().scenes().load_now("Splash"));
  // Splash takes five of these seconds, which leaves about 1.5 for StartUp.
  run_noting_scenes(6.5f);
  EXPECT_EQ(active_scene(), "MainMenu");
  EXPECT_TRUE(AdsManager::instance) << "the manager came along";
  EXPECT_EQ(world().service<engine::Device>().quality_level(), 2);
  ASSERT_EQ(analytics_sdk::analytics(world()).events().size(), 1u);
  EXPECT_EQ(analytics_sdk::analytics(world()).events()[0].name, "Game_Started");
}

}  // namespace
}  // namespace state_tests
