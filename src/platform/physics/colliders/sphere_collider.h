#pragma once

#include "platform/physics/colliders/collider.h"

namespace engine {

class Registry;

/// A sphere collider; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
 public:
  /// Metres before scale.
  float radius() const { return radius_; }
  void set_radius(float radius) { radius_ = radius; }

  ShapeDesc shape() const override;

 private:
  friend void register_sphere_collider(Registry& registry);

  float radius_ = 0.5f;  // "radius"
};

void register_sphere_collider(Registry& registry);

}  // namespace engine
