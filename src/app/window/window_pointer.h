#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/world/world.h"
#include "platform/render/ui/ui_drawer.h"
#include "platform/render/ui/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"

namespace app {

/// The fingers (and the mouse) on the canvas. Each pointer presses the
/// button drawn on top where it lands, releases it where it lifts, and
/// clicks it when it lifts over the same button: once, on the first try.
/// Several pointers hold several buttons at once (gas held while steering).
class Pointers {
 public:
  /// The mouse's pointer id; fingers use SDL's finger ids.
  static constexpr std::int64_t kMouse = -1;

  /// `ui`: the canvas as the player sees it now; `x`, `y` in canvas units.
  void down(engine::World& world, const std::vector<render::UiElement>& ui, std::int64_t id,
            float x, float y);
  /// Dragging the steering wheel sideways turns it.
  void move(std::int64_t id, float x);
  void up(engine::World& world, const std::vector<render::UiElement>& ui, std::int64_t id, float x,
          float y);
  /// Lets pointer `id` go without a click (it lifted on something drawn over
  /// its button since the press, such as an ad).
  void cancel(engine::World& world, std::int64_t id);
  /// Lets every pointer go without a click (the window lost focus, the
  /// scene changed).
  void cancel_all(engine::World& world);

  /// The buttons held now, for drawing them pressed.
  std::vector<const engine::Button*> pressed() const;
  bool any() const { return !held_.empty(); }

 private:
  static constexpr float kWheelDragWidth = 160.0f;  // canvas units for a quarter turn

  struct Held {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::DrivingControls> wheel;
    float wheel_from_x = 0.0f;
    float wheel_from_angle = 0.0f;
  };
  void let_go(engine::World& world, Held& held);

  std::map<std::int64_t, Held> held_;
};

}  // namespace app
