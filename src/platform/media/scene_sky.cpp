/*
 * Hands its material to the world's SkyboxSettings when enabled, replacing the one there, so the
 * last sky enabled wins.
 */
#include "platform/media/scene_sky.h"

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/media/skybox_settings.h"

namespace engine {

void SceneSky::on_enabled() {
  world().service<SkyboxSettings>().set_material(material_);
}

void register_scene_sky(Registry& registry) {
  registry.component<SceneSky>("SceneSky").field("material", &SceneSky::material_);
}

}  // namespace engine
