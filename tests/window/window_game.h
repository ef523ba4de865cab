#pragma once

// The real game in the window's own session, without a screen: SDL events
// made here go through the same code as the player's mouse and fingers.

#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/app_world.h"
#include "app/default_paths.h"
#include "app/window/window_session.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/render/ad_overlay.h"
#include "platform/ui/button.h"
#include "support/temp_dir.h"

namespace window_test {

class WindowGame {
 public:
  explicit WindowGame(int width = 960, int height = 540) {
    engine::log().set_echo(nullptr);
    app::AppOptions options;
    options.headless = true;
    options.content_dir = app::default_content_dir();
    options.data_dir = data_.path();
    world_ = app::make_app_world(options);
    session_ = std::make_unique<app::WindowSession>(*world_, ads_);
    session_->set_window_size(width, height);
  }

  engine::World& world() { return *world_; }
  app::WindowSession& session() { return *session_; }
  void set_pref(std::string_view key, int value) {
    world_->service<engine::Preferences>().set_int(key, value);
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(world_->scenes().load_now(scene)) << scene;
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      session_->step_once();
    }
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  engine::Object* find(std::string_view path) { return world_->scenes().find(path); }
  render::AdOverlay& ads() { return ads_; }

  /// The window pixel at the centre of the button at `path` as drawn now;
  /// false when it is not on the canvas.
  bool centre_of(std::string_view path, float& x, float& y) {
    const engine::Object* object = find(path);
    for (const auto& e : session_->ui()) {
      if (e.kind == render::UiKind::button && e.button && object != nullptr &&
          &e.button->object() == object) {
        x = session_->fit().to_window_x(e.rect.x);
        y = session_->fit().to_window_y(e.rect.y);
        return true;
      }
    }
    return false;
  }

  static SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, int width, int height) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / static_cast<float>(width);
    e.tfinger.y = y / static_cast<float>(height);
    return e;
  }
  void press(float x, float y) { session_->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y)); }
  void release(float x, float y) { session_->handle(mouse(SDL_MOUSEBUTTONUP, x, y)); }
  /// Presses and releases the mouse on the button at `path`, in one frame.
  void tap(std::string_view path) {
    float x = 0;
    float y = 0;
    ASSERT_TRUE(centre_of(path, x, y)) << path << " is not on the canvas";
    press(x, y);
    release(x, y);
  }

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::World> world_;
  render::AdOverlay ads_;
  std::unique_ptr<app::WindowSession> session_;
};

}  // namespace window_test
