/*
 * Reads a level number from a button's object name and switches the button between its open and
 * locked states. Callers first ask for the number, then clear the highlight, then open or lock the
 * button. Nothing is kept here between calls: the state lives in the button's own components, its
 * lock overlay and the watch-ad button.
 */
#include "menu/level_button.h"

#include <charconv>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"
#include "state/scene_objects.h"

namespace menu {

using scene_objects::hide;
using scene_objects::show;

namespace {
constexpr std::size_t kLockOverlay = 0;

engine::Animator& highlight_of(const engine::Object& button) {
  return scene_objects::component<engine::Animator>(button, "Animator (its highlight)");
}

engine::Button& button_of(const engine::Object& button) {
  return scene_objects::component<engine::Button>(button, "Button");
}

// Shows the lock and takes the button out of play; the highlight goes off.
void set_locked_look(engine::Object& button) {
  // Each part is looked up and skipped if absent, so a misnamed button that also lacks parts still
  // gets locked as far as it can be.
  if (auto* highlight = button.get_component<engine::Animator>()) {
    highlight->set_enabled(false);
  }
  if (auto* pressable = button.get_component<engine::Button>()) {
    pressable->set_interactable(false);
  }
  if (button.child_count() > kLockOverlay) {
    show(button.child(kLockOverlay));
  }
}
}  // namespace

void clear_highlight(engine::Object& button) {
  highlight_of(button).set_enabled(false);
}

std::optional<int> level_number_of(engine::Component& lock) {
  const std::string& name = lock.object().name();
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, problem] = std::from_chars(name.data(), end, number);
  // The whole name must be consumed: "7" gives 7, while "7a" stops early and "Level 7" doesn't
  // parse. A number too large for int is refused through the error code.
  if (name.empty() || problem != std::errc() || stop != end) {
    engine::log().error(lock.describe() + ": the level button's name \"" + name +
                        "\" is not a decimal level number; the button stays locked");
    set_locked_look(lock.object());
    return std::nullopt;
  }
  return number;
}

void open_level_button(engine::Object& button, bool highlighted,
                       const engine::Ref<engine::Object>& watchadbtn) {
  // This only ever turns the highlight on, so a button that is open but no longer the newest
  // depends on clear_highlight having run before.
  if (highlighted) {
    highlight_of(button).set_enabled(true);
  }
  hide(scene_objects::child(button, kLockOverlay, "lock overlay"));
  button_of(button).set_interactable(true);
  hide(watchadbtn, "watchadbtn");
}

void lock_level_button(engine::Object& button, bool offer_ad,
                       const engine::Ref<engine::Object>& watchadbtn) {
  show(scene_objects::child(button, kLockOverlay, "lock overlay"));
  button_of(button).set_interactable(false);
  if (offer_ad) {
    show(watchadbtn, "watchadbtn");
  }
}

}  // namespace menu
