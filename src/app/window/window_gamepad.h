#pragma once

#include <map>
#include <vector>

#include <SDL.h>

#include "platform/core/handle.h"
#include "platform/render/ui/ui_layout.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

/// A game controller through SDL's game-controller API. The left stick
/// steers and the triggers drive (right: gas, left: brake), as the on-screen
/// driving controls would; the face buttons hold the buttons of the
/// machine's right-hand pad and the d-pad those of its left-hand pad, in
/// the order the pads show them (top row first); Start pauses and resumes.
class Gamepad {
 public:
  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  /// True when the event was a controller's.
  bool handle(engine::World& world, const std::vector<render::UiElement>& ui,
              const SDL_Event& event);
  /// Lets go of everything held (focus lost).
  void release_all(engine::World& world);

  /// The pad button a controller button holds on this canvas, or nullptr.
  static engine::Button* pad_button(const std::vector<render::UiElement>& ui,
                                    SDL_GameControllerButton button);

 private:
  void axis(engine::World& world, SDL_GameControllerAxis axis, Sint16 value);

  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<int, engine::Ref<engine::Button>> held_;
  bool steer_left_ = false;
  bool steer_right_ = false;
  bool gas_ = false;
  bool brake_ = false;
};

}  // namespace app
