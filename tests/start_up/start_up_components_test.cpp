// Splash, DeviceChecker and LoadingAdPanel.

#include <string>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "platform/device/device.h"
#include "start_up/device_checker.h"
#include "start_up/loading_ad_panel.h"
#include "start_up/splash.h"
#include "start_up_fixture.h"

namespace state_tests {
namespace {

TEST_F(StartUpTest, DeviceCheckerPicksTheQualityFromTheMemory) {
  struct Case {
    int ram_mb;
    int quality;
  };
  // 2047 and 2048 sit on either side of the threshold: below it the quality is 0, from it upwards
  // 2.
  for (const Case c : {Case{2047, 0}, Case{2048, 2}, Case{512, 0}, Case{8192, 2}}) {
    world().service<engine::Device>().set_ram_mb(c.ram_mb);
    // A new checker for each case, because the memory is read when the component starts.
    auto& checker = world().create_object("Checker").add_component<DeviceChecker>();
    world().run_pending_starts();
    EXPECT_EQ(world().service<engine::Device>().quality_level(), c.quality) << c.ram_mb;
    EXPECT_EQ(std::get<std::int64_t>(get_field(checker, "Ram").data), c.ram_mb);
  }
}

TEST_F(StartUpTest, SplashLoadsBuildIndexOneAfterFiveSecondsOnlyWhileItsSceneLasts) {
  ASSERT_TRUE(world().scenes().load_now("Splash"));
  // 4.9 seconds is 294 frames, just short of the wait; the 12 frames after it bring the total to
  // 5.1 seconds.
  run_noting_scenes(4.9f);
  EXPECT_EQ(active_scene(), "Splash");
  run_noting_scenes(0.2f);
  EXPECT_EQ(active_scene(), "StartUp");

  // Replaced before its five seconds: its load never happens.
  ASSERT_TRUE(world().scenes().load_now("Splash"));
  run_noting_scenes(2.0f);
  ASSERT_TRUE(world().scenes().load_now("MainMenu"));
  // Seven seconds after Splash was loaded again, a load that had outlived its scene would already
  // have replaced the menu.
  run_noting_scenes(5.0f);
  EXPECT_EQ(active_scene(), "MainMenu");
}

TEST_F(StartUpTest, LoadingAdPanelHidesTheTopCornersAndShowsThemAgainRightThenLeft) {
  ASSERT_TRUE(world().scenes().load_now("MainMenu"));
  AdsManager& ads = world().create_object("Ads").add_component<AdsManager>();
  ads.admobBannerIds = {"unit/first", "unit/second"};
  engine::Object& panel = world().create_object("LoadingPanel");
  // Inactive before the component is added, so that the first activation is the explicit one
  // below.
  panel.set_active(false);
  panel.add_component<LoadingAdPanel>();

  panel.set_active(true);
  panel.set_active(false);  // nothing loaded yet: each show requests a view, right first
  auto banners = network().state().banners;
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].position, ads_sdk::BannerPosition::top_right);
  EXPECT_EQ(banners[0].unit, "unit/first");
  EXPECT_EQ(banners[1].position, ads_sdk::BannerPosition::top_left);
  // Lets 36 frames pass so the requested views can arrive; the second opening then has banners to
  // hide.
  run_noting_scenes(0.6f);

  panel.set_active(true);
  for (const auto& banner : network().state().banners) {
    EXPECT_FALSE(banner.visible);
  }
  panel.set_active(false);
  for (const auto& banner : network().state().banners) {
    EXPECT_TRUE(banner.visible);
  }
  // Both requests date from the first closing. The second one reuses the views it already has.
  EXPECT_EQ(network().state().requests[0], 2) << "shown again, not requested again";
}

TEST_F(StartUpTest, LoadingAdPanelDoesNothingWithoutAnAdManager) {
  ASSERT_TRUE(world().scenes().load_now("MainMenu"));
  engine::Object& panel = world().create_object("LoadingPanel");
  panel.add_component<LoadingAdPanel>();
  // Closing is the step that requests banners in the test above; with no manager created here it
  // must leave the network and the error log untouched.
  panel.set_active(false);
  step();
  EXPECT_TRUE(network().state().banners.empty());
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace state_tests
