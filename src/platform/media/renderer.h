#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry/field_traits.h"
#include "platform/media/material.h"

namespace engine {

class Registry;

/// The simple shapes a renderer draws until real meshes are loaded. Every
/// shape is centred on the renderer's centre and spans its size:
/// - box: a box of size x by y by z;
/// - cylinder: upright along the object's Y, size.y long, size.x by size.z across;
/// - sphere: an ellipsoid whose diameters are the size;
/// - plane: a flat rectangle facing +Y, size.x by size.z (size.y is ignored);
/// and the shaped ones, whose `detail` says how:
/// - rounded_box: a box whose edges are rounded by `detail` metres;
/// - cone: upright like the cylinder, its top `detail` of its base (0 a point);
/// - tube: a pipe along Y whose bore is `detail` of its diameter;
/// - tyre: a tyre round Y with its rim at `detail` of its diameter;
/// - wedge: a box whose top runs from the back (-Z) for `detail` of its depth;
/// - track: a track loop in the Y-Z plane, its band `detail` metres thick;
/// - terrain: hills over size.x by size.z rising to size.y, shaped by the
///   TerrainShape on the same object (its flat middle at the bottom).
enum class MeshShape {
  box,
  cylinder,
  sphere,
  plane,
  rounded_box,
  cone,
  tube,
  tyre,
  wedge,
  track,
  terrain
};

/// "box", "cylinder", "sphere" or "plane".
std::string_view mesh_shape_name(MeshShape shape);
/// The shape of that name, exactly as written; nullopt for any other text.
std::optional<MeshShape> mesh_shape_from_name(std::string_view name);

/// Scene files write a mesh shape by its name.
template <>
struct FieldTraits<MeshShape> {
  static TypeDesc desc() { return {ValueKind::string, {}, {}}; }
  static Value to_value(MeshShape v) { return std::string(mesh_shape_name(v)); }
  static void from_value(const Value& v, MeshShape& out);
  static void remap(MeshShape&, const HandleRemap&) {}
};

/// Draws a simple mesh on its object with a list of materials; the first is
/// the main one. The mesh follows the object's transform, scale included.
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

  MeshShape mesh() const { return mesh_; }
  void set_mesh(MeshShape mesh) { mesh_ = mesh; }
  /// Metres in the object's own space, before its scale.
  Vec3 size() const { return size_; }
  /// Each component must be a number of at least 0; otherwise an error line,
  /// and the size stays.
  void set_size(Vec3 size);
  /// Where the mesh's middle sits, metres in the object's own space.
  Vec3 center() const { return center_; }
  void set_center(Vec3 center);
  /// The shaped meshes' parameter (see MeshShape); 0 for the simple ones.
  float detail() const { return detail_; }
  void set_detail(float detail);

  void on_created() override;

 private:
  friend void register_renderer(Registry& registry);

  Material material_;                // "material"
  std::vector<Material> materials_;  // "materials"
  bool visible_ = true;              // "visible"
  MeshShape mesh_ = MeshShape::box;  // "mesh"
  Vec3 size_{1.0f};                  // "size"
  Vec3 center_{0.0f};                // "center"
  float detail_ = 0.0f;              // "detail"
  // Until created, scene data lands as written (see register_renderer).
  bool created_ = false;
};

void register_renderer(Registry& registry);

}  // namespace engine
