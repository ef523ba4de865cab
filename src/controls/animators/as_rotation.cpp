/*
 * Adds the same `Speed` turn every frame, so a higher frame rate spins it faster.
 */
#include "controls/animators/as_rotation.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void AS_rotation::on_frame() {
  object().rotate(Speed);
}

void register_as_rotation(engine::Registry& r) {
  r.component<AS_rotation>("AS_rotation").field("Speed", &AS_rotation::Speed);
}
