#include "platform/setup/engine_setup.h"

#include <mutex>

#include "platform/prefs/preferences.h"

namespace engine {

void register_engine_types() {
  static std::once_flag once;
  std::call_once(once, [] {});
}

std::unique_ptr<World> make_world(const WorldOptions& options) {
  register_engine_types();
  auto world = std::make_unique<World>();
  world->add_service(std::make_unique<Preferences>(
      options.data_dir.empty() ? PreferencesStore::in_memory()
                               : PreferencesStore::open(options.data_dir)));
  return world;
}

}  // namespace engine
