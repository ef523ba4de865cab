#include "platform/media/renderer.h"

#include "platform/core/registry.h"

namespace engine {

void Renderer::set_material(Material material) {
  if (materials_.empty()) {
    materials_.push_back(material);
  } else {
    materials_.front() = material;
  }
  material_ = std::move(material);
}

void Renderer::set_materials(std::vector<Material> materials) {
  materials_ = std::move(materials);
  material_ = materials_.empty() ? Material{} : materials_.front();
}

void Renderer::on_created() {
  // A scene may give either field; make the other agree.
  if (materials_.empty()) {
    if (!material_.name.empty()) {
      materials_.push_back(material_);
    }
  } else if (material_.name.empty()) {
    material_ = materials_.front();
  } else {
    materials_.front() = material_;
  }
}

void register_renderer(Registry& registry) {
  registry.component<Renderer>("Renderer")
      .field("material", &Renderer::material_)
      .field("materials", &Renderer::materials_)
      .field("visible", &Renderer::visible_);
}

}  // namespace engine
