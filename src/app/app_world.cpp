#include "app/app_world.h"

#include "app/registration.h"
#include "platform/setup/engine_setup.h"

namespace app {

std::unique_ptr<engine::World> make_app_world(const AppOptions& options) {
  register_all_types();
  engine::WorldOptions world_options;
  world_options.data_dir = options.data_dir;
  world_options.content_dir = options.content_dir;
  world_options.ram_mb = options.ram_mb;
  world_options.windowed = false;
  auto world = engine::make_world(world_options);
  return world;
}

}  // namespace app
