// A frame in which nothing of the ad network comes due allocates nothing, even
// with a manager, banners on screen and a load in flight.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/ad_network.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

class NetworkAllocationTest : public testing_support::EngineTest {};

TEST_F(NetworkAllocationTest, QuietFramesAllocateNothing) {
  ads_sdk::AdNetwork& network = ads_sdk::ad_network(world());
  ASSERT_EQ(network.configure({{"load_seconds", 30.0}}), "");
  auto banner =
      network.create_banner("unit/b", ads_sdk::BannerSize::standard, ads_sdk::BannerPosition::top);
  banner->load({});
  network.load(ads_sdk::AdFormat::rewarded, "unit/r", {}, [](auto, auto) {});
  step(2);  // first frames settle the world's own lists
  testing_support::arm_allocation_counter();
  step(120);
  EXPECT_EQ(testing_support::disarm_allocation_counter(), 0);
}

}  // namespace
