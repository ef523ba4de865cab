#pragma once

#include <string>

#include "platform/physics/colliders/collider.h"

namespace engine {

class Registry;

/// A collider for a named mesh. Meshes are not loaded headless, so the stand-in
/// shape is a unit box scaled by the object's scale.
class MeshCollider final : public Collider {
 public:
  /// The mesh's name, kept for the scene and the renderer.
  const std::string& mesh() const { return mesh_; }
  void set_mesh(std::string mesh) { mesh_ = std::move(mesh); }

  ShapeDesc shape() const override;

 private:
  friend void register_mesh_collider(Registry& registry);

  std::string mesh_;  // "mesh"
};

void register_mesh_collider(Registry& registry);

}  // namespace engine
