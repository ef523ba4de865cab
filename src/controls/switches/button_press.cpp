/*
 * Switches a control button between its two looks by playing an animator state named "Press" or
 * "Release".
 */
#include "controls/switches/button_press.h"

#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/media/animator.h"

namespace {
// Looks the animator up afresh on each call, and throws MissingReference with the object's path
// when the object has none.
void play_own(const engine::Component& self, std::string_view state) {
  auto* animator = self.object().get_component<engine::Animator>();
  if (animator == nullptr) {
    throw engine::MissingReference(self.object().path() + " has no Animator");
  }
  animator->play(std::string(state));
}
}  // namespace

void ButtonPress::Press() {
  play_own(*this, "Press");
}
void ButtonPress::Release() {
  play_own(*this, "Release");
}

void register_button_press(engine::Registry& r) {
  r.component<ButtonPress>("ButtonPress")
      .handler("Press", &ButtonPress::Press)
      .handler("Release", &ButtonPress::Release);
}
