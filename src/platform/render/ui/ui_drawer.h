#pragma once

#include <optional>
#include <vector>

#include "platform/render/ui/ui_layout.h"
#include "platform/render/ui/ui_screen.h"

struct ImDrawList;

namespace render {

/// Maps the reference canvas onto a window: uniform scale, centred.
struct CanvasFit {
  float scale = 1.0f;
  float origin_x = 0.0f;  // window pixels of the canvas centre
  float origin_y = 0.0f;

  static CanvasFit of(float window_width, float window_height);
  float to_window_x(float x) const { return origin_x + x * scale; }
  float to_window_y(float y) const { return origin_y - y * scale; }
  float to_canvas_x(float x) const { return (x - origin_x) / scale; }
  float to_canvas_y(float y) const { return (origin_y - y) / scale; }
  /// The layout's screen for this window (without banners).
  UiScreen screen() const { return UiScreen::of(origin_x * 2, origin_y * 2); }
};

/// Draws the canvas's elements with Dear ImGui's draw lists in the game's
/// typeface: panels as tinted veils, buttons as boxes with their icon and
/// caption (held ones pressed in, disabled ones greyed), labels, sliders as
/// bars, pictures as their icon (a padlock, a coin) or a tinted box.
/// `veil_laid`: the opening veil (below) is already over the scene, drawn
/// with it, and is left out here.
void draw_ui(ImDrawList& list, const std::vector<UiElement>& elements, const CanvasFit& fit,
             const std::vector<const engine::Button*>& pressed, bool veil_laid = false);

/// The colour of the full-screen panel that the canvas draws before anything
/// else (a result, pause or shop panel over the level), if it opens with one.
/// Nothing of the canvas lies under it, so the scene's drawing can lay it
/// instead, at the scene's resolution.
std::optional<engine::Color> opening_veil(const std::vector<UiElement>& elements);

/// ImGui's colour from ours.
unsigned int to_imgui_color(const engine::Color& color);

}  // namespace render
