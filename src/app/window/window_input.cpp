/*
 * Finds the scene's live driving controls and pause buttons, and feeds them from the keyboard. The
 * world is searched afresh on each call, so no pointer to a component is kept here across scene
 * changes. Driving keys pass through a count per action before they reach the controls, and the
 * pause key ends as a click on one of the scene's own buttons.
 */
#include "app/window/window_input.h"

#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"

namespace app {

namespace {

/// The live button on an active object of that name, if any.
engine::Button* live_button(engine::World& world, std::string_view name,
                            std::string_view parent = {}) {
  engine::Button* found = nullptr;
  // Returning false ends the walk, so the first match wins. With a parent name given, an object
  // without a parent does not match.
  world.scenes().for_each_component(
      engine::ComponentReach::active_objects, [&](engine::Component& component) {
        auto* button = dynamic_cast<engine::Button*>(&component);
        const engine::Object& object = component.object();
        if (button != nullptr && button->is_live() && button->interactable() &&
            object.name() == name &&
            (parent.empty() || (object.parent() != nullptr && object.parent()->name() == parent))) {
          found = button;
          return false;
        }
        return true;
      });
  return found;
}

}  // namespace

engine::DrivingControls* live_driving_controls(engine::World& world) {
  engine::DrivingControls* found = nullptr;
  world.scenes().for_each_component(engine::ComponentReach::active_objects,
                                    [&](engine::Component& component) {
                                      auto* c = dynamic_cast<engine::DrivingControls*>(&component);
                                      if (c != nullptr && c->is_live()) {
                                        found = c;
                                        return false;
                                      }
                                      return true;
                                    });
  return found;
}

bool DrivingKeys::key(engine::World& world, SDL_Keycode key, bool down) {
  // kActions means no action here, and the default case returns before it could index held_.
  Action action = kActions;
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      action = gas;
      break;
    case SDLK_DOWN:
    case SDLK_s:
    case SDLK_SPACE:
      action = brake;
      break;
    case SDLK_LEFT:
    case SDLK_a:
      action = left;
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      action = right;
      break;
    default:
      return false;
  }
  // Counts the keys on one action: W down 1, Up down 2, W up 1 and the gas stays on, Up up 0 and
  // it ends. Each press must arrive once, as an auto-repeated down would count as another key.
  held_[action] += down ? 1 : -1;
  // A key held through release_all still sends its up later. Without this floor the count would go
  // to -1, and the next press would only bring it back to 0.
  if (held_[action] < 0) {
    held_[action] = 0;
  }
  apply(world, action, held_[action] > 0);
  return true;
}

void DrivingKeys::apply(engine::World& world, Action action, bool down) {
  engine::DrivingControls* controls = live_driving_controls(world);
  // With nothing to drive the press goes nowhere, though key() has already counted it.
  if (controls == nullptr) {
    return;
  }
  switch (action) {
    case gas:
      down ? controls->gas_down() : controls->gas_up();
      break;
    case brake:
      down ? controls->brake_down() : controls->brake_up();
      break;
    case left:
      down ? controls->left_down() : controls->left_up();
      break;
    case right:
      down ? controls->right_down() : controls->right_up();
      break;
    case kActions:
      break;
  }
}

void DrivingKeys::release_all(engine::World& world) {
  for (int& held : held_) {
    held = 0;
  }
  if (engine::DrivingControls* controls = live_driving_controls(world)) {
    controls->release_all();
  }
}

bool toggle_pause(engine::World& world) {
  // Resume is tried first, so an open panel is closed even if the pause button is still live
  // behind it. The parent's name keeps out other buttons called Resume.
  engine::Button* button = live_button(world, "Resume", "Pause_Panel");
  if (button == nullptr) {
    button = live_button(world, "Pause_Btn");
  }
  if (button == nullptr) {
    return false;
  }
  world.queue_pointer_event(engine::Ref<engine::Component>(*button), engine::PointerKind::click);
  return true;
}

}  // namespace app
