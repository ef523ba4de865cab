/*
 * Holds what a simple mesh looks like and checks its numbers on two paths: the setters log an
 * error and keep the old value, while registry writes throw a field error. The main material is
 * stored twice, in material_ and at the front of materials_. Before creation scene data may fill
 * either one, so they can differ; on_created settles them, and from then on the material setters
 * keep them equal.
 */
#include "platform/media/renderer.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace engine {

namespace {

// The count must match the entries. If it were larger, the blank entries would pair box with an
// empty name, and an empty mesh name would then be accepted as a box.
constexpr std::array<std::pair<MeshShape, std::string_view>, 11> kShapeNames = {{
    {MeshShape::box, "box"},
    {MeshShape::cylinder, "cylinder"},
    {MeshShape::sphere, "sphere"},
    {MeshShape::plane, "plane"},
    {MeshShape::rounded_box, "rounded_box"},
    {MeshShape::cone, "cone"},
    {MeshShape::tube, "tube"},
    {MeshShape::tyre, "tyre"},
    {MeshShape::wedge, "wedge"},
    {MeshShape::track, "track"},
    {MeshShape::terrain, "terrain"},
}};

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool valid_size(Vec3 size) {
  // Zero is allowed. The finite test is needed for infinity, which would pass the comparisons.
  return finite(size) && size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f;
}

// Built from the name table, so the error messages list a new shape as soon as it has an entry.
std::string shape_list() {
  std::string list;
  for (const auto& [shape, name] : kShapeNames) {
    list += list.empty() ? "" : ", ";
    list += name;
  }
  return list;
}

void check_size(Vec3 size) {
  if (!valid_size(size)) {
    throw_field_error("size must be three numbers of at least 0 metres");
  }
}

// There is no upper limit because the meaning depends on the shape: metres for a rounded box, a
// fraction of the base for a cone.
void check_detail(float detail) {
  if (!std::isfinite(detail) || detail < 0.0f) {
    throw_field_error("detail must be a number of at least 0");
  }
}

void check_center(Vec3 center) {
  if (!finite(center)) {
    throw_field_error("center must be three numbers");
  }
}

}  // namespace

std::string_view mesh_shape_name(MeshShape shape) {
  for (const auto& [known, name] : kShapeNames) {
    if (known == shape) {
      return name;
    }
  }
  return "box";
}

std::optional<MeshShape> mesh_shape_from_name(std::string_view name) {
  for (const auto& [shape, known] : kShapeNames) {
    if (known == name) {
      return shape;
    }
  }
  return std::nullopt;
}

void FieldTraits<MeshShape>::from_value(const Value& v, MeshShape& out) {
  const auto* name = v.get_if<std::string>();
  if (name == nullptr) {
    throw_field_error("expects a mesh name (" + shape_list() + ")");
  }
  const std::optional<MeshShape> shape = mesh_shape_from_name(*name);
  if (!shape) {
    throw_field_error("unknown mesh \"" + *name + "\"; expects one of " + shape_list());
  }
  // Both refusals throw before this point, so a bad value leaves the old shape.
  out = *shape;
}

void Renderer::set_material(Material material) {
  // The list gets its copy before the move below empties the parameter. Only the front changes:
  // setting c on [a, b] gives [c, b].
  if (materials_.empty()) {
    materials_.push_back(material);
  } else {
    materials_.front() = material;
  }
  material_ = std::move(material);
}

void Renderer::set_materials(std::vector<Material> materials) {
  materials_ = std::move(materials);
  // Reads the member, since the parameter has been moved from. An empty list leaves a main
  // material with no name.
  material_ = materials_.empty() ? Material{} : materials_.front();
}

void Renderer::set_size(Vec3 size) {
  if (!valid_size(size)) {
    log().error(describe() + ": size must be three numbers of at least 0 metres; kept the old one");
    return;
  }
  size_ = size;
}

void Renderer::set_center(Vec3 center) {
  if (!finite(center)) {
    log().error(describe() + ": center must be three numbers; kept the old one");
    return;
  }
  center_ = center;
}

void Renderer::set_detail(float detail) {
  if (!std::isfinite(detail) || detail < 0.0f) {
    log().error(describe() + ": detail must be a number of at least 0; kept the old one");
    return;
  }
  detail_ = detail;
}

void Renderer::on_created() {
  // From here on, registry writes to either material field go through the setters.
  created_ = true;
  // A scene may give either field; make the other agree.
  if (materials_.empty()) {
    // Only the single material was given, so it becomes a list of one; with neither given, both
    // stay empty.
    if (!material_.name.empty()) {
      materials_.push_back(material_);
    }
  } else if (material_.name.empty()) {
    material_ = materials_.front();
  } else {
    // When both were given, the single material wins over the front: a with [b, c] becomes [a, c].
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
               // The cast to void gives both branches the same type, which the conditional needs.
               r.created_ ? r.set_material(std::move(m)) : void(r.material_ = std::move(m));
             })
      .field("materials", &Renderer::materials_,
             [](Renderer& r, std::vector<Material> m) {
               r.created_ ? r.set_materials(std::move(m)) : void(r.materials_ = std::move(m));
             })
      .field("visible", &Renderer::visible_)
      .field("mesh", &Renderer::mesh_)
      // A refused size or centre is a field error, so a scene file names it.
      .field("size", &Renderer::size_,
             [](Renderer& r, Vec3 size) {
               // Checked before the write, so a refused size leaves the old one.
               check_size(size);
               r.size_ = size;
             })
      .field("center", &Renderer::center_,
             [](Renderer& r, Vec3 center) {
               check_center(center);
               r.center_ = center;
             })
      .field("detail", &Renderer::detail_, [](Renderer& r, float detail) {
        check_detail(detail);
        r.detail_ = detail;
      });
}

}  // namespace engine
