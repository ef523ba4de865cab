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
  created_ = true;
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
  // Scene data lands as written until the renderer is created (it may give
  // either field, and on_created makes them agree); later writes use the setters.
  registry.component<Renderer>("Renderer")
      .shortcut("renderer")
      .field("material", &Renderer::material_,
             [](Renderer& r, Material m) {
               r.created_ ? r.set_material(std::move(m)) : void(r.material_ = std::move(m));
             })
      .field("materials", &Renderer::materials_,
             [](Renderer& r, std::vector<Material> m) {
               r.created_ ? r.set_materials(std::move(m)) : void(r.materials_ = std::move(m));
             })
      .field("visible", &Renderer::visible_);
}

}  // namespace engine
