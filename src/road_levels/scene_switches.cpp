/*
 * Switches a body between kinematic and dynamic, throwing MissingReference with the object's path
 * when it has no Rigidbody.
 */
#include "road_levels/scene_switches.h"

#include "platform/physics/rigidbody.h"

namespace road_levels {

void set_kinematic(const engine::Ref<engine::Object>& body_owner, bool kinematic) {
  auto* body = body_owner->get_component<engine::Rigidbody>();
  if (body == nullptr) {
    throw engine::MissingReference(body_owner->path() + " has no Rigidbody");
  }
  body->set_kinematic(kinematic);
}

}  // namespace road_levels
