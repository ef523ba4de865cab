#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/media/material.h"

namespace engine {

class Registry;

/// Draws its object's mesh with a list of materials; the first is the main one.
class Renderer : public Component {
 public:
  /// The main material (the first of the list).
  const Material& material() const { return material_; }
  /// Replaces the main material, the first entry of the list.
  void set_material(Material material);
  const std::vector<Material>& materials() const { return materials_; }
  /// Replaces the whole list; its first entry becomes the main material.
  void set_materials(std::vector<Material> materials);
  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }

  void on_created() override;

 private:
  friend void register_renderer(Registry& registry);

  Material material_;                // "material"
  std::vector<Material> materials_;  // "materials"
  bool visible_ = true;              // "visible"
  // Until created, scene data lands as written (see register_renderer).
  bool created_ = false;
};

void register_renderer(Registry& registry);

}  // namespace engine
