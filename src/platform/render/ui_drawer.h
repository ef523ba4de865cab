#pragma once

#include <vector>

#include "platform/render/ui_layout.h"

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
};

/// Draws the canvas's elements with Dear ImGui's draw lists: panels as
/// tinted boxes, buttons as boxes with their caption, labels, sliders as
/// bars, images as colour boxes. `pressed` is drawn darker.
void draw_ui(ImDrawList& list, const std::vector<UiElement>& elements, const CanvasFit& fit,
             const std::vector<const engine::Button*>& pressed);

/// ImGui's colour from ours.
unsigned int to_imgui_color(const engine::Color& color);

}  // namespace render
