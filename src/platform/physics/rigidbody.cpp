/*
 * Connects the rigid body component to its Bullet body through the link that Physics fills in on
 * registration. Settings are stored in the component first and then pushed to Physics, so they
 * survive while the body is unregistered. Velocities and forces are not stored: they go straight
 * to the Bullet body and are dropped when there is none.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics.h"

namespace engine {

namespace {

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
  // The physics record points back at this component, so a body destroyed while registered must
  // remove itself. After on_disabled() the link is empty and this does nothing.
  if (link_->registered() && link_->physics != nullptr) {
    link_->physics->remove_body(*this);
  }
}

void Rigidbody::set_mass(float kilograms) {
  // Stored as given; Physics replaces an unusable mass only in the value it hands to Bullet, so
  // mass() still returns what was set.
  mass_ = kilograms;
  apply_settings();
}

void Rigidbody::set_kinematic(bool kinematic) {
  is_kinematic_ = kinematic;
  apply_settings();
}

void Rigidbody::set_freeze_rotation(bool freeze) {
  freeze_rotation_ = freeze;
  apply_settings();
}

void Rigidbody::set_use_gravity(bool use_gravity) {
  use_gravity_ = use_gravity;
  apply_settings();
}

void Rigidbody::apply_settings() {
  if (link_->registered()) {
    link_->physics->apply_settings(*this);
  }
}

Vec3 Rigidbody::velocity() const {
  // An unregistered body reads as zero.
  const btRigidBody* body = link_->registered() ? link_->physics->bullet_body(*this) : nullptr;
  return body != nullptr ? to_vec3(body->getLinearVelocity()) : Vec3(0.0f);
}

Vec3 Rigidbody::angular_velocity() const {
  const btRigidBody* body = link_->registered() ? link_->physics->bullet_body(*this) : nullptr;
  return body != nullptr ? to_vec3(body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::set_velocity(Vec3 metres_per_second) {
  if (!finite(metres_per_second)) {
    log().error(describe() + ": velocity must be a finite vector; left unchanged");
    return;
  }
  btRigidBody* body = link_->registered() ? link_->physics->bullet_body(*this) : nullptr;
  if (body != nullptr && !is_kinematic_) {
    body->setLinearVelocity(to_bt(metres_per_second));
    // A sleeping body would not move with its new velocity until something woke it.
    body->activate(true);
  }
}

void Rigidbody::set_angular_velocity(Vec3 radians_per_second) {
  if (!finite(radians_per_second)) {
    log().error(describe() + ": angular velocity must be a finite vector; left unchanged");
    return;
  }
  btRigidBody* body = link_->registered() ? link_->physics->bullet_body(*this) : nullptr;
  if (body != nullptr && !is_kinematic_) {
    // The angular factor doesn't affect a velocity set directly, so a frozen body is given zero
    // here.
    body->setAngularVelocity(freeze_rotation_ ? btVector3(0.0f, 0.0f, 0.0f)
                                              : to_bt(radians_per_second));
    body->activate(true);
  }
}

void Rigidbody::add_force(Vec3 newtons) {
  if (!finite(newtons)) {
    log().error(describe() + ": force must be a finite vector; ignored");
    return;
  }
  btRigidBody* body = link_->registered() ? link_->physics->bullet_body(*this) : nullptr;
  if (body != nullptr && !is_kinematic_) {
    // Forces add up: two calls of 5 N along one axis before a step act as 10 N.
    body->applyCentralForce(to_bt(newtons));
    body->activate(true);
  }
}

void Rigidbody::on_enabled() {
  // Without a physics service the body stays unregistered and its settings simply wait in the
  // fields.
  if (Physics* physics = find_physics(*this)) {
    physics->add_body(*this);
  }
}

void Rigidbody::on_disabled() {
  if (link_->registered()) {
    link_->physics->remove_body(*this);
  }
}

void register_rigidbody(Registry& registry) {
  // Each field pairs its member with a lambda that calls the setter, so a write through the lambda
  // also reaches apply_settings().
  registry.component<Rigidbody>("Rigidbody")
      .shortcut("rigidbody")
      .field("mass", &Rigidbody::mass_, [](Rigidbody& b, float v) { b.set_mass(v); })
      .field("isKinematic", &Rigidbody::is_kinematic_,
             [](Rigidbody& b, bool v) { b.set_kinematic(v); })
      .field("freezeRotation", &Rigidbody::freeze_rotation_,
             [](Rigidbody& b, bool v) { b.set_freeze_rotation(v); })
      .field("useGravity", &Rigidbody::use_gravity_,
             [](Rigidbody& b, bool v) { b.set_use_gravity(v); })
      .alias("kinematic", "isKinematic");
}

}  // namespace engine
