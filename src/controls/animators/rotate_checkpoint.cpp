/*
 * Turns the object by `rotateSpeed` each frame about the first axis whose flag is set, and leaves
 * it still when none is. At the default 2 degrees a full turn takes 180 frames, whatever time they
 * take.
 */
#include "controls/animators/rotate_checkpoint.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void RotateCheckpoint::on_frame() {
  if (rotateX) {
    object().rotate(engine::kRight, rotateSpeed);
  } else if (rotateY) {
    object().rotate(engine::kUp, rotateSpeed);
  } else if (rotateZ) {
    object().rotate(engine::kForward, rotateSpeed);
  }
}

void register_rotate_checkpoint(engine::Registry& r) {
  r.component<RotateCheckpoint>("RotateCheckpoint")
      .field("rotateSpeed", &RotateCheckpoint::rotateSpeed)
      .field("rotateX", &RotateCheckpoint::rotateX)
      .field("rotateY", &RotateCheckpoint::rotateY)
      .field("rotateZ", &RotateCheckpoint::rotateZ);
}
