#pragma once

#include "platform/core/registry/service.h"
#include "platform/media/material.h"

namespace engine {

/// The material the sky is drawn with.
class SkyboxSettings : public Service {
 public:
  const Material& material() const { return material_; }
  void set_material(Material material) { material_ = std::move(material); }
  /// No sky material until a scene sets one.
  void fresh_start(World& /*world*/) override { material_ = Material{}; }

 private:
  Material material_;
};

class Registry;
/// `Skybox.material`.
void register_skybox_globals(Registry& registry);

}  // namespace engine
