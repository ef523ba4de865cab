/*
 * Gives three wheel groups one stop handler each, all sharing `stop_wheels`. A stop works by
 * disabling the component that turns the wheel, and nothing here enables it again.
 */
#include "controls/animators/wheel_moving.h"

#include "controls/animators/rotate_checkpoint.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace {

void stop_wheels(const std::vector<engine::Ref<engine::Object>>& wheels) {
  for (const auto& wheel : wheels) {
    auto* spinner = wheel->get_component<RotateCheckpoint>();
    if (spinner == nullptr) {
      // Thrown part way through a group: wheels before this one are already stopped, and later
      // ones keep spinning.
      throw engine::MissingReference(wheel->path() + " has no RotateCheckpoint");
    }
    spinner->set_enabled(false);
  }
}

}  // namespace

// An empty group is allowed and does nothing.
void Wheel_Moving::Wheel_T1_Fun() {
  stop_wheels(Wheels_T1);
}
void Wheel_Moving::Wheel_T2_Fun() {
  stop_wheels(Wheels_T2);
}
void Wheel_Moving::Wheel_T3_Fun() {
  stop_wheels(Wheels_T3);
}

void register_wheel_moving(engine::Registry& r) {
  r.component<Wheel_Moving>("Wheel_Moving")
      .field("Wheels_T1", &Wheel_Moving::Wheels_T1)
      .field("Wheels_T2", &Wheel_Moving::Wheels_T2)
      .field("Wheels_T3", &Wheel_Moving::Wheels_T3)
      .handler("Wheel_T1_Fun", &Wheel_Moving::Wheel_T1_Fun)
      .handler("Wheel_T2_Fun", &Wheel_Moving::Wheel_T2_Fun)
      .handler("Wheel_T3_Fun", &Wheel_Moving::Wheel_T3_Fun);
}
