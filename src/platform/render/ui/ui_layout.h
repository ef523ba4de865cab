#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/ui/ui_rect.h"
#include "platform/render/ui/ui_screen.h"

namespace engine {
class Button;
class DrivingControls;
class Object;
class World;
}  // namespace engine

namespace render {

/// `wheel`: the driving controls' steering wheel, turned by dragging it.
enum class UiKind { panel, image, caption, button, text, slider, wheel };

const char* kind_name(UiKind kind);

/// One thing the canvas draws, in drawing order (later ones on top).
struct UiElement {
  UiKind kind = UiKind::image;
  UiRect rect;
  engine::Color color;
  /// Labels' text, and a button's caption when it has no label of its own.
  std::string text;
  /// The size of `text` in layout units.
  float text_size = 18.0f;
  /// A button's caption made from its object's name, for want of one in
  /// the content.
  bool caption_from_name = false;
  /// A drawn icon (see engine::Layout), or empty.
  std::string icon;
  /// A picture's sprite name, and whether it covers a tile (a lock over a mode).
  std::string sprite;
  bool cover = false;
  /// Slider value or image fill, 0..1.
  float fill = 1.0f;
  /// A label on a button: drawn in the button's letters, shrunk to fit it.
  bool on_button = false;
  /// A panel's title or the splash's name: drawn bold.
  bool title = false;
  engine::Ref<engine::Button> button;
  bool interactable = true;
  /// A piece drawn on a button (its label, icon or badge): a tap on it is
  /// a tap on that button.
  engine::Ref<engine::Button> owner;
  /// For a wheel: the controls it steers, and their wheel angle in degrees.
  engine::Ref<engine::DrivingControls> controls;
  float angle = 0.0f;
  /// The object this piece is drawn for.
  engine::Ref<engine::Object> object;
};

/// Reads every live UI component of the scene (images, buttons, labels,
/// sliders) into `out` with its place on `screen`. A piece with a Layout
/// sits at its anchor of the safe area (or of its parent piece) and stands
/// with the rest of its group; one without keeps its offset from its
/// parent's centre, and pieces left at a holder's centre next to others
/// are set out in a column so that none hides another.
void collect_ui(engine::World& world, const UiScreen& screen, std::vector<UiElement>& out);
/// The same on a 960x540 screen without banners.
void collect_ui(engine::World& world, std::vector<UiElement>& out);

/// What a finger meets at a point of the canvas: the piece drawn on top
/// there takes the tap. Its button when that piece is an interactable
/// button (or a piece drawn on one); empty when it is anything else (a
/// panel, a lock, a cover, a picture, a bar, a disabled button) or nothing.
/// Words alone (labels) let the tap through to what lies under them.
engine::Ref<engine::Button> button_at(const std::vector<UiElement>& elements, float x, float y);

/// A full-screen panel of this colour hides the canvas under it (an
/// untinted one is drawn as the game's dark veil).
bool hides_what_it_covers(const engine::Color& panel_color);

/// A hint's finger or arrow (a picture whose sprite starts "hint_"): drawn
/// over the controls it points at, it lets taps through to them.
bool is_pointer_hint(const UiElement& element);

/// The steering wheel under a point, if one is shown there.
const UiElement* wheel_at(const std::vector<UiElement>& elements, float x, float y);

}  // namespace render
