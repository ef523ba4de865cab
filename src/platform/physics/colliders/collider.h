#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/colliders/shape_desc.h"
#include "platform/physics/fresh_on_copy.h"
#include "platform/physics/physics_link.h"

namespace engine {

class Registry;
class Rigidbody;

/// Base of the collider shapes. A live collider is part of the rigid body
/// that its object or the nearest parent carries; without one it is static
/// and follows its object's transform. Enabled is the component's own flag.
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps and pushes nothing. Changing it rebuilds the
  /// collider at the next physics step, silently ending its contacts.
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger) { is_trigger_ = trigger; }
  /// Offset of the shape from the object's origin, in the object's own units.
  Vec3 center() const { return center_; }
  void set_center(Vec3 center) { center_ = center; }

  /// The rigid body this collider is part of; nullptr when static or not live.
  Rigidbody* attached_rigidbody() const;
  /// True while the collider takes part in the physics world.
  bool in_physics() const { return link_->registered(); }
  /// Changes with every registration; 0 while not registered.
  std::uint32_t physics_serial() const { return link_->serial; }

  /// The shape this collider asks for, before the object's scale.
  virtual ShapeDesc shape() const = 0;

  void on_enabled() override;
  void on_disabled() override;

 protected:
  Collider() = default;
  Collider(const Collider& other) = default;

 private:
  friend class Physics;
  friend void register_collider(Registry& registry);

  bool is_trigger_ = false;  // "isTrigger"
  Vec3 center_{0.0f};        // "center"
  FreshOnCopy<PhysicsLink> link_;
};

void register_collider(Registry& registry);

}  // namespace engine
