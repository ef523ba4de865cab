/*
 * Ties a collider's place in a Physics to its enabled state: enabling adds it, while disabling or
 * destroying it takes it out, with link_ telling whether it is registered.
 */
#include "platform/physics/colliders/collider.h"

#include "platform/core/error_boundary.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/physics.h"

namespace engine {

Collider::~Collider() {
  // Covers a collider destroyed while still registered; a null physics skips the removal.
  if (link_->registered() && link_->physics != nullptr) {
    link_->physics->remove_collider(*this);
  }
}

Rigidbody* Collider::attached_rigidbody() const {
  return link_->registered() ? link_->physics->attached_body(*this) : nullptr;
}

void Collider::on_enabled() {
  // Finding no Physics is not an error; the collider is simply not added.
  if (Physics* physics = find_physics(*this)) {
    physics->add_collider(*this);
  }
}

void Collider::on_disabled() {
  if (link_->registered()) {
    link_->physics->remove_collider(*this);
  }
}

void register_collider(Registry& registry) {
  registry.component<Collider>("Collider")
      .shortcut("collider")
      .field("isTrigger", &Collider::is_trigger_)
      .field("center", &Collider::center_);
}

}  // namespace engine
