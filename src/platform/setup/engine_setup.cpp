/*
 * Builds a world from its options. Component types go into the registry first, then a new World
 * receives its services, and a scene source is attached only when a content folder is given.
 * Registration happens once for the process, while each world gets services of its own. The caller
 * owns the returned world.
 */
#include "platform/setup/engine_setup.h"

#include <mutex>

#include "platform/animation/walk_cycle.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/register_types.h"
#include "platform/core/registry/core_properties.h"
#include "platform/core/registry/registry.h"
#include "platform/device/device.h"
#include "platform/device/register_types.h"
#include "platform/media/register_types.h"
#include "platform/media/skybox_settings.h"
#include "platform/media/timeline/timeline_service.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_types.h"
#include "platform/prefs/preferences.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/setup/effect_on_sound.h"
#include "platform/setup/slider_count_text.h"
#include "platform/setup/store_change_text.h"
#include "platform/ui/picture_quality.h"
#include "platform/ui/register_types.h"
#include "platform/vehicle/register_types.h"

namespace engine {

void register_engine_types() {
  static std::once_flag once;
  // Later calls skip the list, and a concurrent caller waits until the first has finished. If a
  // registration throws, the flag stays unset and the next call runs the list again from the top.
  std::call_once(once, [] {
    Registry& r = registry();
    register_core_properties(r);
    register_ui_types(r);
    register_store_change_text(r);
    register_effect_on_sound(r);
    register_slider_count_text(r);
    register_audio_types(r);
    register_media_types(r);
    register_device_types(r);
    register_physics_types(r);
    register_vehicle_types(r);
    register_walk_cycle(r);
  });
}

std::unique_ptr<World> make_world(const WorldOptions& options) {
  register_engine_types();
  auto world = std::make_unique<World>();
  world->add_service(std::make_unique<Preferences>(options.data_dir.empty()
                                                       ? PreferencesStore::in_memory()
                                                       : PreferencesStore::open(options.data_dir)));
  world->add_service(std::make_unique<AudioSettings>());
  world->add_service(std::make_unique<SkyboxSettings>());
  world->add_service(std::make_unique<PictureQuality>());
  // An empty folder is passed on as it is, since appending to it would give the relative path
  // "timelines", looked up in the working directory.
  world->add_service(std::make_unique<TimelineService>(
      options.content_dir.empty() ? options.content_dir : options.content_dir / "timelines"));
  world->add_service(std::make_unique<Device>(options.ram_mb, options.windowed));
  world->add_service(std::make_unique<Physics>());
  if (!options.content_dir.empty()) {
    auto source = std::make_unique<ContentSceneSource>(options.content_dir);
    // Before the first frame: scenes loaded and level parts copied during
    // play read no files.
    source->read_everything();
    // Ownership moves away here and leaves `source` null, so the reading has to come first.
    world->scenes().set_source(std::move(source));
  }
  return world;
}

}  // namespace engine
