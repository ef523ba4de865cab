/*
 * Builds the world for a run from the parsed options. Types are registered first, then the
 * engine's world is made, and the ad and analytics services are added last. The ad network takes
 * its settings from ads.json in the content folder, while analytics is given the data folder.
 */
#include "app/app_world.h"

#include "app/registration.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/network_config.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/setup/engine_setup.h"

namespace app {

std::unique_ptr<engine::World> make_app_world(const AppOptions& options) {
  register_all_types();
  engine::WorldOptions world_options;
  world_options.data_dir = options.data_dir;
  world_options.content_dir = options.content_dir;
  world_options.ram_mb = options.ram_mb;
  world_options.windowed = options.windowed;
  auto world = engine::make_world(world_options);
  // The simulated ad network and analytics stand in for the phone's SDKs.
  world->add_service(std::make_unique<ads_sdk::AdNetwork>(
      ads_sdk::load_config_file(options.content_dir / "ads.json")));
  world->add_service(std::make_unique<analytics_sdk::Analytics>(options.data_dir));
  return world;
}

}  // namespace app
