#pragma once

#include "platform/core/component.h"
#include "platform/media/material.h"

namespace engine {

class Registry;

/// Gives the scene its sky: whenever this component is enabled on an active
/// object, its material becomes the skybox material. On an environment's
/// root, the sky comes and goes with that environment.
class SceneSky : public Component {
 public:
  const Material& material() const { return material_; }

  void on_enabled() override;

 private:
  friend void register_scene_sky(Registry& registry);

  Material material_;  // "material"
};

void register_scene_sky(Registry& registry);

}  // namespace engine
