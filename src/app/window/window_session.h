#pragma once

#include <vector>

#include <SDL.h>

#include "app/window/fixed_steps.h"
#include "app/window/window_gamepad.h"
#include "app/window/window_input.h"
#include "app/window/window_pointer.h"
#include "platform/core/handle.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/ui/ui_drawer.h"
#include "platform/render/ui/ui_layout.h"

namespace engine {
class Object;
class World;
}  // namespace engine
namespace ads_sdk {
class AdNetwork;
}

namespace app {

/// What the window does between drawing frames, without the drawing: it
/// takes SDL's events (keys, mouse, fingers, game controllers) to the game, and
/// advances the game in fixed steps of 1/60 s whatever the frame rate.
/// The window's loop owns one; tests drive one with SDL events of their own.
class WindowSession {
 public:
  WindowSession(engine::World& world, render::AdOverlay& ads);

  /// The window's drawable size in pixels, for mapping pointers onto the
  /// canvas; `points_width` is its width in the units of mouse events,
  /// which on a high-density screen are fewer than its pixels (0: the same).
  void set_window_size(int width, int height, int points_width = 0);
  /// One SDL event. False when it asks to quit.
  bool handle(const SDL_Event& event);
  /// Adds wall time; runs the steps that are due (ads and pointers follow).
  /// Returns how many ran.
  int advance(double wall_seconds);
  /// Runs exactly one step of 1/60 s (screenshots, tests).
  void step_once();

  /// The canvas as it stands after the last step or input.
  const std::vector<render::UiElement>& ui() const { return ui_; }
  const render::CanvasFit& fit() const { return fit_; }
  /// The screen the canvas was laid out on (with the banners' strips).
  const render::UiScreen& screen() const { return screen_; }
  std::vector<const engine::Button*> pressed() const { return pointers_.pressed(); }
  double until_next_step() const { return steps_.until_next(); }
  /// The window went to the background or came back.
  void set_app_paused(bool paused);
  /// F12 was pressed since the last call.
  bool take_screenshot_request();

 private:
  void refresh_ui();
  void pointer_down(std::int64_t id, float window_x, float window_y);
  void pointer_up(std::int64_t id, float window_x, float window_y);
  /// A press from a scene that has ended must not reach the next one.
  void forget_pointers_on_scene_change();
  void key(const SDL_KeyboardEvent& key);

  engine::World& world_;
  render::AdOverlay& ads_;
  ads_sdk::AdNetwork* network_;
  FixedSteps steps_;
  DrivingKeys keys_;
  Pointers pointers_;
  Gamepad gamepad_;
  render::CanvasFit fit_ = render::CanvasFit::of(960.0f, 540.0f);
  /// Pixels per unit of a mouse event's coordinates.
  float mouse_scale_ = 1.0f;
  int window_width_ = 960;
  int window_height_ = 540;
  render::UiScreen screen_;
  std::vector<render::UiElement> ui_;
  engine::Ref<engine::Object> scene_marker_;
  bool app_paused_ = false;
  bool screenshot_wanted_ = false;
};

}  // namespace app
