#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/fresh_on_copy.h"
#include "platform/physics/physics_link.h"

namespace engine {

class Registry;

/// A rigid body: its object's colliders, and those of children that carry no
/// body of their own, move as one. A dynamic body is moved by the physics
/// step and writes its pose back; a kinematic one moves only by its transform.
/// Field changes made through the registry take effect at the next step.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  /// Kilograms; must be above 0.
  float mass() const { return mass_; }
  void set_mass(float kilograms);
  /// Switchable at any time; a body made kinematic stops where it is.
  bool kinematic() const { return is_kinematic_; }
  void set_kinematic(bool kinematic);
  /// A body with frozen rotation does not turn from contacts or forces.
  bool freeze_rotation() const { return freeze_rotation_; }
  void set_freeze_rotation(bool freeze);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use_gravity);

  /// World metres per second; zero while not live or kinematic and still.
  Vec3 velocity() const;
  /// Ignored while the body is kinematic or not live.
  void set_velocity(Vec3 metres_per_second);
  /// World radians per second; a body with frozen rotation keeps 0.
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 radians_per_second);
  /// Pushes through the centre of mass during the next physics step, newtons.
  void add_force(Vec3 newtons);

  /// True while the body takes part in the physics world.
  bool in_physics() const { return link_->registered(); }

  void on_enabled() override;
  void on_disabled() override;

 private:
  friend class Physics;
  friend void register_rigidbody(Registry& registry);

  void apply_settings();

  float mass_ = 1.0f;             // "mass"
  bool is_kinematic_ = false;     // "isKinematic"
  bool freeze_rotation_ = false;  // "freezeRotation"
  bool use_gravity_ = true;       // "useGravity"
  FreshOnCopy<PhysicsLink> link_;
};

void register_rigidbody(Registry& registry);

}  // namespace engine
