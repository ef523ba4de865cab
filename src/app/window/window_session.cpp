/*
 * Turns SDL events and elapsed time into input, steps and a fresh canvas layout for one world.
 * Pointer positions go from event units to window pixels to canvas units, and are then tested
 * against the ads before the buttons. The layout in `ui_` is shared by drawing and hit testing, so
 * presses, releases and steps rebuild it after they act. Losing the app's focus or changing the
 * scene lets go of held input.
 */
#include "app/window/window_session.h"

#include "platform/ads_sdk/ad_network.h"
#include "platform/core/world/world.h"

namespace app {

// The ad network is looked up once and may be null; the later uses check for that. The first
// layout uses the default 960 by 540 fit until a size is set.
WindowSession::WindowSession(engine::World& world, render::AdOverlay& ads)
    : world_(world), ads_(ads), network_(world.find_service<ads_sdk::AdNetwork>()) {
  refresh_ui();
}

void WindowSession::set_window_size(int width, int height, int points_width) {
  if (width <= 0 || height <= 0) {
    return;
  }
  // Mouse events count in points, the canvas fit in pixels: 1920 pixels over 960 points give a
  // scale of 2, so a mouse x of 100 becomes pixel 200.
  mouse_scale_ =
      points_width > 0 ? static_cast<float>(width) / static_cast<float>(points_width) : 1.0f;
  window_width_ = width;
  window_height_ = height;
  fit_ = render::CanvasFit::of(static_cast<float>(width), static_cast<float>(height));
  refresh_ui();
}

void WindowSession::refresh_ui() {
  // Starting again from the fit's plain screen keeps banners of earlier calls from piling up.
  screen_ = fit_.screen();
  if (network_ != nullptr) {
    screen_.add_banners(network_->state());
  }
  render::collect_ui(world_, screen_, ui_);
}

bool WindowSession::handle(const SDL_Event& event) {
  // The controller gets the event first, and one it takes skips the switch below. Under a covering
  // ad it is not asked, so it cannot press buttons the player cannot see.
  if (!ads_.covering() && gamepad_.handle(world_, ui_, event)) {
    refresh_ui();
    return true;
  }
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A finger also arrives as a mouse button; it is taken as a finger.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        pointer_down(Pointers::kMouse, static_cast<float>(event.button.x) * mouse_scale_,
                     static_cast<float>(event.button.y) * mouse_scale_);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        pointer_up(Pointers::kMouse, static_cast<float>(event.button.x) * mouse_scale_,
                   static_cast<float>(event.button.y) * mouse_scale_);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        pointers_.move(Pointers::kMouse,
                       fit_.to_canvas_x(static_cast<float>(event.motion.x) * mouse_scale_));
      }
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, so they scale by its pixel size and
      // not by `mouse_scale_`: 0.5 across 960 pixels is 480.
      pointer_down(static_cast<std::int64_t>(event.tfinger.fingerId),
                   event.tfinger.x * static_cast<float>(window_width_),
                   event.tfinger.y * static_cast<float>(window_height_));
      break;
    case SDL_FINGERUP:
      pointer_up(static_cast<std::int64_t>(event.tfinger.fingerId),
                 event.tfinger.x * static_cast<float>(window_width_),
                 event.tfinger.y * static_cast<float>(window_height_));
      break;
    // Only x matters, because a drag acts on a held wheel alone: 80 canvas units to the right of
    // the press add 80 / 160 * 90 = 45 to its angle.
    case SDL_FINGERMOTION:
      pointers_.move(static_cast<std::int64_t>(event.tfinger.fingerId),
                     fit_.to_canvas_x(event.tfinger.x * static_cast<float>(window_width_)));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          set_app_paused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          set_app_paused(false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return true;
}

void WindowSession::key(const SDL_KeyboardEvent& key) {
  // Auto-repeat is dropped, or holding Escape would toggle the pause over and over.
  if (key.repeat != 0) {
    return;
  }
  const bool down = key.type == SDL_KEYDOWN;
  if (down && key.keysym.sym == SDLK_ESCAPE) {
    if (!ads_.covering()) {
      toggle_pause(world_);
    }
  } else if (down && key.keysym.sym == SDLK_F12) {
    screenshot_wanted_ = true;
  } else if (!ads_.covering() || !down) {
    keys_.key(world_, key.keysym.sym, down);
  }
}

void WindowSession::pointer_down(std::int64_t id, float window_x, float window_y) {
  // Done before the hit test, so that a press left from the old scene is let go before a new one
  // is recorded.
  forget_pointers_on_scene_change();
  const float x = fit_.to_canvas_x(window_x);
  const float y = fit_.to_canvas_y(window_y);
  if (network_ != nullptr && ads_.click(*network_, screen_, x, y)) {
    return;  // the full-screen ad took it
  }
  if (ads_.covering() || ads_.banner_at(screen_, x, y)) {
    return;  // what is drawn on top takes the tap
  }
  pointers_.down(world_, ui_, id, x, y);
  refresh_ui();  // the press may have changed what shows
}

void WindowSession::pointer_up(std::int64_t id, float window_x, float window_y) {
  forget_pointers_on_scene_change();
  const float x = fit_.to_canvas_x(window_x);
  const float y = fit_.to_canvas_y(window_y);
  if (ads_.covering() || ads_.banner_at(screen_, x, y)) {
    // An ad opened over the button while it was held: the finger lifts on
    // the ad, so the button under it is let go without a click.
    pointers_.cancel(world_, id);
  } else {
    pointers_.up(world_, ui_, id, x, y);
  }
  refresh_ui();
}

// A scene is recognised by its first root object; no active scene, or one without roots, counts as
// null. When that object differs from the marker, held pointers are let go without a click and the
// marker moves on, so a later release finds nothing to act on.
void WindowSession::forget_pointers_on_scene_change() {
  engine::Scene* scene = world_.scenes().active_scene();
  engine::Object* first =
      scene != nullptr && !scene->roots().empty() ? scene->roots().front().get() : nullptr;
  if (first != scene_marker_.get()) {
    pointers_.cancel_all(world_);
    scene_marker_ =
        first != nullptr ? engine::Ref<engine::Object>(*first) : engine::Ref<engine::Object>();
  }
}

int WindowSession::advance(double wall_seconds) {
  const int steps = steps_.due(wall_seconds);
  for (int i = 0; i < steps; ++i) {
    step_once();
  }
  return steps;
}

void WindowSession::step_once() {
  constexpr auto kStep = static_cast<float>(FixedSteps::kStep);
  // The order matters: the step may change the scene, letting pointers go sends button events, and
  // the layout comes last to show the result of both.
  world_.step(kStep);
  if (network_ != nullptr) {
    ads_.update(*network_, kStep);
  }
  forget_pointers_on_scene_change();
  refresh_ui();
}

void WindowSession::set_app_paused(bool paused) {
  // Minimizing can send several of the window events that lead here; only a real change gets past
  // this, so the world is told once.
  if (paused == app_paused_) {
    return;
  }
  app_paused_ = paused;
  if (paused) {
    // Releases made while the window is away may never arrive, so everything held is let go before
    // the world hears of the pause.
    keys_.release_all(world_);
    pointers_.cancel_all(world_);
    gamepad_.release_all(world_);
  }
  world_.notify_app_paused(paused);
}

bool WindowSession::take_screenshot_request() {
  // Reading clears the request, so it is reported to one caller only.
  const bool wanted = screenshot_wanted_;
  screenshot_wanted_ = false;
  return wanted;
}

}  // namespace app
