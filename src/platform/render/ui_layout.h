#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Button;
class DrivingControls;
class World;
}  // namespace engine

namespace render {

/// The canvas is laid out at this size and scaled to the window, keeping
/// its proportions: an object's UI position is its offset in these pixels
/// from the middle of the screen, +Y up, summed through its UI parents.
inline constexpr float kReferenceWidth = 960.0f;
inline constexpr float kReferenceHeight = 540.0f;

/// A rectangle in reference pixels: centre and size.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool contains(float px, float py) const {
    return px >= x - width / 2 && px <= x + width / 2 && py >= y - height / 2 &&
           py <= y + height / 2;
  }
};

/// `wheel`: the driving controls' steering wheel, turned by dragging it.
enum class UiKind { panel, image, caption, button, text, slider, wheel };

/// One thing the canvas draws, in drawing order (later ones on top).
struct UiElement {
  UiKind kind = UiKind::image;
  UiRect rect;
  engine::Color color;
  /// Labels' text, and a button's caption when it has no label of its own.
  std::string text;
  /// Slider value or image fill, 0..1.
  float fill = 1.0f;
  /// A label on a button: drawn in the button's letters, shrunk to fit it.
  bool on_button = false;
  engine::Ref<engine::Button> button;
  bool interactable = true;
  /// For a wheel: the controls it steers, and their wheel angle in degrees.
  engine::Ref<engine::DrivingControls> controls;
  float angle = 0.0f;
};

/// Reads every live UI component of the scene (images, buttons, labels,
/// sliders) into `out` with its place on the reference canvas. Scene files
/// place most pieces; pieces left at their parent's centre next to others
/// (a panel's buttons, the driving screen's buttons) are set out in a
/// column so that none hides another.
void collect_ui(engine::World& world, std::vector<UiElement>& out);

/// The topmost button under a point of the reference canvas; empty when
/// none is there or a panel covers the point first.
engine::Ref<engine::Button> button_at(const std::vector<UiElement>& elements, float x, float y);

/// The steering wheel under a point, if one is shown there.
const UiElement* wheel_at(const std::vector<UiElement>& elements, float x, float y);

}  // namespace render
