/*
 * Exposes the sky material held by the SkyboxSettings service as the global Skybox.material.
 */
#include "platform/media/skybox_settings.h"

#include "platform/core/registry/global_service.h"

namespace engine {

void register_skybox_globals(Registry& registry) {
  registry.global("Skybox", "material", [](World& w) {
    return global_service<SkyboxSettings>(w, "Skybox.material", "skybox").material();
  });
}

}  // namespace engine
