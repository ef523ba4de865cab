/*
 * Turns two parts toward each other late in the frame, handing `face_point` each part's own up
 * direction instead of the world's.
 */
#include "controls/animators/kinematic_t.h"

#include "controls/motion_math.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void KinematicT::on_late_frame() {
  engine::Object* first = Stan_1.get();
  engine::Object* second = Stan_2.get();
  // With one part missing, neither is turned.
  if (first == nullptr || second == nullptr) {
    return;
  }
  face_point(*first, second->position(), first->up());
  face_point(*second, first->position(), second->up());
}

void register_kinematic_t(engine::Registry& r) {
  r.component<KinematicT>("KinematicT")
      .field("Stan_1", &KinematicT::Stan_1)
      .field("Stan_2", &KinematicT::Stan_2);
}
