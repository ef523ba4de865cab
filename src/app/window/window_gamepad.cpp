/*
 * Turns controller events into presses of on-screen buttons and calls on the driving controls.
 * Sticks and triggers become on or off by a threshold, while face buttons, d-pad and shoulders are
 * matched by position to the pad buttons on the canvas. What is held is remembered in held_ and in
 * four flags, so that a press is paired with its release even if the canvas changes in between.
 * Those are shared by all open controllers, so release_all lets go for every one of them.
 */
#include "app/window/window_gamepad.h"

#include <algorithm>

#include "app/window/window_input.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"

namespace app {

namespace {

// How far a stick or trigger goes before it counts (of 32767).
constexpr Sint16 kStickDeadZone = 11000;
// A trigger rests at 0 and reads 32767 when fully pulled, so it counts from about a quarter of its
// way.
constexpr Sint16 kTriggerDeadZone = 8000;

/// Which pad (left or right half of the screen) and which place in it.
bool slot_of(SDL_GameControllerButton button, bool& right, int& index) {
  // The index is a place in the sorted pad, not a direction. Both halves use 0 to 4, with the
  // shoulder button as the fifth.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_Y:
      right = true, index = 0;
      return true;
    case SDL_CONTROLLER_BUTTON_A:
      right = true, index = 1;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      right = true, index = 2;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      right = true, index = 3;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      right = true, index = 4;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      right = false, index = 0;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      right = false, index = 1;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      right = false, index = 2;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      right = false, index = 3;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      right = false, index = 4;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Closing needs SDL still running, so a Gamepad has to be destroyed before SDL_Quit.
Gamepad::~Gamepad() {
  for (auto& [id, controller] : open_) {
    SDL_GameControllerClose(controller);
  }
}

engine::Button* Gamepad::pad_button(const std::vector<render::UiElement>& ui,
                                    SDL_GameControllerButton button) {
  bool right = false;
  int index = 0;
  if (!slot_of(button, right, index)) {
    return nullptr;
  }
  // A machine's pad buttons: the ones with an icon that are not the
  // screen's own (the canvas's pedals, steering and tools), and that a
  // finger could press now.
  std::vector<const render::UiElement*> pad;
  // The side is told by the sign of x, and an element at exactly 0 counts as left.
  for (const auto& e : ui) {
    const engine::Object* object = e.object.get();
    if (e.kind != render::UiKind::button || e.icon.empty() || !e.interactable ||
        object == nullptr || object->path().starts_with("/Canvas/") || (e.rect.x > 0.0f) != right) {
      continue;
    }
    // Asks what a touch at the element's own point would hit; another button there means this one
    // is out of reach.
    if (render::button_at(ui, e.rect.x, e.rect.y).get() != e.button.get()) {
      continue;  // covered
    }
    pad.push_back(&e);
  }
  // Buttons at (300, 100), (200, 100) and (250, -50) come out as the second, the first and the
  // third, so Y, A and X hold (200, 100), (300, 100) and (250, -50). Rows are told apart by exact
  // y, and equal places keep their order in the canvas.
  std::stable_sort(pad.begin(), pad.end(), [](const auto* a, const auto* b) {
    if (a->rect.y != b->rect.y) {
      return a->rect.y > b->rect.y;  // top row first
    }
    return a->rect.x < b->rect.x;
  });
  // A place beyond the pad's end holds nothing: with three buttons, B (index 3) gives nullptr.
  return index < static_cast<int>(pad.size()) ? pad[static_cast<std::size_t>(index)]->button.get()
                                              : nullptr;
}

bool Gamepad::handle(engine::World& world, const std::vector<render::UiElement>& ui,
                     const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        // Keyed by instance id, because the added event carries a device index while the removed
        // event carries the instance id.
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        // A controller that is gone sends no more releases, so whatever was held is let go here.
        release_all(world);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(world, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const auto which = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (which == SDL_CONTROLLER_BUTTON_START) {
        // Start acts on the press alone; its release is taken but does nothing.
        if (down) {
          toggle_pause(world);
        }
        return true;
      }
      if (down) {
        if (engine::Button* button = pad_button(ui, which)) {
          // Kept as a reference, so the release reaches the button that was pressed, not the one
          // now in that place, and is skipped if the button no longer exists.
          held_[which] = engine::Ref<engine::Button>(*button);
          world.deliver_pointer_event(*button, engine::PointerKind::down);
        }
      } else if (const auto it = held_.find(which); it != held_.end()) {
        if (engine::Button* button = it->second.get()) {
          world.deliver_pointer_event(*button, engine::PointerKind::up);
        }
        held_.erase(it);
      }
      return true;
    }
    default:
      return false;
  }
}

void Gamepad::axis(engine::World& world, SDL_GameControllerAxis which, Sint16 value) {
  engine::DrivingControls* controls = live_driving_controls(world);
  // Calls the controls only when the state changes: stick values 5000, 12000, 20000 give one
  // press, at 12000. Without live controls the state is recorded and no call is made.
  const auto set = [&](bool& state, bool now, void (engine::DrivingControls::*on)(),
                       void (engine::DrivingControls::*off)()) {
    if (state != now) {
      state = now;
      if (controls != nullptr) {
        (controls->*(now ? on : off))();
      }
    }
  };
  switch (which) {
    // Both directions are set on each event, so a jump from -20000 to 15000 releases left before
    // it presses right.
    case SDL_CONTROLLER_AXIS_LEFTX:
      set(steer_left_, value < -kStickDeadZone, &engine::DrivingControls::left_down,
          &engine::DrivingControls::left_up);
      set(steer_right_, value > kStickDeadZone, &engine::DrivingControls::right_down,
          &engine::DrivingControls::right_up);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      set(gas_, value > kTriggerDeadZone, &engine::DrivingControls::gas_down,
          &engine::DrivingControls::gas_up);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      set(brake_, value > kTriggerDeadZone, &engine::DrivingControls::brake_down,
          &engine::DrivingControls::brake_up);
      break;
    default:
      break;
  }
}

void Gamepad::release_all(engine::World& world) {
  for (auto& [which, ref] : held_) {
    if (engine::Button* button = ref.get()) {
      world.deliver_pointer_event(*button, engine::PointerKind::up);
    }
  }
  held_.clear();
  // The flags are cleared without their own release calls, as the controls let go of everything
  // below. An axis still past its threshold counts as a new press at its next event.
  steer_left_ = steer_right_ = gas_ = brake_ = false;
  if (engine::DrivingControls* controls = live_driving_controls(world)) {
    controls->release_all();
  }
}

}  // namespace app
