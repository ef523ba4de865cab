#pragma once

#include "platform/physics/colliders/collider.h"

namespace engine {

class Registry;

/// A capsule along the object's Y axis.
class CapsuleCollider final : public Collider {
 public:
  /// Metres before scale; the X/Z scale applies.
  float radius() const { return radius_; }
  void set_radius(float radius) { radius_ = radius; }
  /// End to end, caps included, metres before scale; the Y scale applies.
  float height() const { return height_; }
  void set_height(float height) { height_ = height; }

  ShapeDesc shape() const override;

 private:
  friend void register_capsule_collider(Registry& registry);

  float radius_ = 0.5f;  // "radius"
  float height_ = 2.0f;  // "height"
};

void register_capsule_collider(Registry& registry);

}  // namespace engine
