#pragma once

#include "app/window/window_canvas.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/core/handle.h"
#include "platform/core/world/world.h"
#include "platform/render/ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"

namespace app {

class Pointer {
 public:
  void down(engine::World& world, const GameWindow& window, render::AdOverlay& ads,
            ads_sdk::AdNetwork* network, float x, float y) {
    const render::CanvasFit fit = window.fit();
    const float cx = fit.to_canvas_x(x);
    const float cy = fit.to_canvas_y(y);
    if (network != nullptr && ads.click(*network, cx, cy)) {
      return;
    }
    if (ads.covering()) {
      return;
    }
    pressed_ = render::button_at(window.ui(), cx, cy);
    if (!pressed_) {
      if (const render::UiElement* wheel = render::wheel_at(window.ui(), cx, cy)) {
        wheel_ = wheel->controls;
        wheel_from_x_ = cx;
        wheel_from_angle_ = wheel->angle;
      }
    }
    if (pressed_) {
      world.queue_pointer_event(engine::Ref<engine::Component>(pressed_),
                                engine::PointerKind::down);
    }
  }

  /// Dragging the steering wheel sideways turns it: a drag of the wheel's
  /// own width is a quarter turn.
  void move(const GameWindow& window, float x) {
    if (engine::DrivingControls* controls = wheel_.get()) {
      const float dx = window.fit().to_canvas_x(x) - wheel_from_x_;
      controls->set_wheel_angle(wheel_from_angle_ + dx / kWheelDragWidth * 90.0f);
    }
  }

  void up(engine::World& world, const GameWindow& window, float x, float y) {
    if (engine::DrivingControls* controls = wheel_.get()) {
      controls->set_wheel_angle(0.0f);  // let go, the wheel turns back
    }
    wheel_ = {};
    if (!pressed_) {
      return;
    }
    const render::CanvasFit fit = window.fit();
    const auto over = render::button_at(window.ui(), fit.to_canvas_x(x), fit.to_canvas_y(y));
    world.queue_pointer_event(engine::Ref<engine::Component>(pressed_), engine::PointerKind::up);
    if (over.get() == pressed_.get()) {
      world.queue_pointer_event(engine::Ref<engine::Component>(pressed_),
                                engine::PointerKind::click);
    }
    pressed_ = {};
  }

  /// Lets go without a click (the window lost focus).
  void cancel(engine::World& world) {
    if (engine::DrivingControls* controls = wheel_.get()) {
      controls->set_wheel_angle(0.0f);
    }
    wheel_ = {};
    if (pressed_) {
      world.queue_pointer_event(engine::Ref<engine::Component>(pressed_), engine::PointerKind::up);
    }
    pressed_ = {};
  }

  const engine::Button* pressed() const { return pressed_.get(); }

 private:
  static constexpr float kWheelDragWidth = 160.0f;  // reference pixels

  engine::Ref<engine::Button> pressed_;
  engine::Ref<engine::DrivingControls> wheel_;
  float wheel_from_x_ = 0.0f;
  float wheel_from_angle_ = 0.0f;
};

/// The player's session in the window.

}  // namespace app
