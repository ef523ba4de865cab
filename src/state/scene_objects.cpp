/*
 * Holds the one helper that needs the full Rigidbody type, which keeps that include out of the
 * header.
 */
#include "state/scene_objects.h"

#include "platform/physics/rigidbody.h"

namespace scene_objects {

void set_kinematic(engine::Object& body_owner, bool kinematic) {
  component<engine::Rigidbody>(body_owner, "Rigidbody").set_kinematic(kinematic);
}

}  // namespace scene_objects
