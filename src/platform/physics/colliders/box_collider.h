#pragma once

#include "platform/physics/colliders/collider.h"

namespace engine {

class Registry;

/// A box collider.
class BoxCollider final : public Collider {
 public:
  /// Full extents along the object's axes, metres before scale.
  Vec3 size() const { return size_; }
  void set_size(Vec3 size) { size_ = size; }

  ShapeDesc shape() const override;

 private:
  friend void register_box_collider(Registry& registry);

  Vec3 size_{1.0f};  // "size"
};

void register_box_collider(Registry& registry);

}  // namespace engine
