/*
 * Paints the collected UI elements into an ImGui draw list. CanvasFit::of gives the scale and
 * centre that map canvas units to window pixels, and draw_ui walks the elements in order, so later
 * ones land on top. Colours are built by tinting or darkening a base and pass through
 * to_imgui_color just before drawing. centred_text needs a current ImGui font, so drawing has to
 * happen while an ImGui context is set up.
 */
#include "platform/render/ui_drawer.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/ui/button.h"

namespace render {

namespace {

constexpr float kFontSize = 17.0f;
constexpr float kButtonFontSize = 14.0f;

// A white (untinted) button image reads as the game's orange button.
constexpr engine::Color kButtonBase{0.96f, 0.58f, 0.12f, 1.0f};
constexpr engine::Color kIconBase{0.30f, 0.55f, 0.85f, 1.0f};
constexpr engine::Color kPanelVeil{0.06f, 0.08f, 0.12f, 0.82f};
constexpr engine::Color kCaptionBack{0.05f, 0.05f, 0.08f, 0.72f};

// Multiplies channel by channel, so white leaves the base as it is and alphas combine: a caption
// back of 0.72 tinted with alpha 0.5 ends at 0.36.
engine::Color tint(engine::Color base, engine::Color by) {
  return {base.r * by.r, base.g * by.g, base.b * by.b, base.a * by.a};
}

engine::Color darker(engine::Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

void centred_text(ImDrawList& list, const std::string& text, ImVec2 centre, float size, float wrap,
                  engine::Color color, bool shrink_to_fit = false) {
  if (text.empty()) {
    return;
  }
  ImFont* font = ImGui::GetFont();
  if (shrink_to_fit) {
    // One line that fits: a long caption gets smaller letters, down to a limit.
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
    // The line may fill 92% of the width. At size 14 in a width of 84 that is 77.28, so words 100
    // wide drop to size 10.82; words 200 wide stop at the 60% limit of 8.4 and then wrap, because
    // the wrap width still applies below.
    if (width > wrap * 0.92f) {
      size = std::max(size * wrap * 0.92f / width, size * 0.6f);
    }
  }
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
  const ImVec2 at{centre.x - extent.x / 2, centre.y - extent.y / 2};
  // The dark copy, one pixel right and down, goes in first so that the coloured letters lie over
  // it and stand out on light backgrounds.
  list.AddText(font, size, {at.x + 1, at.y + 1}, IM_COL32(0, 0, 0, 160), text.c_str(), nullptr,
               wrap);
  list.AddText(font, size, at, to_imgui_color(color), text.c_str(), nullptr, wrap);
}

}  // namespace

unsigned int to_imgui_color(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)));
}

CanvasFit CanvasFit::of(float window_width, float window_height) {
  CanvasFit fit;
  // The smaller ratio keeps the whole canvas in the window: 1920x1200 gives min(2, 2.22) = 2,
  // leaving 60 pixels free above and below. The window must have a positive size, since mapping
  // back to the canvas divides by this scale.
  fit.scale = std::min(window_width / kReferenceWidth, window_height / kReferenceHeight);
  fit.origin_x = window_width / 2;
  fit.origin_y = window_height / 2;
  return fit;
}

void draw_ui(ImDrawList& list, const std::vector<UiElement>& elements, const CanvasFit& fit,
             const std::vector<const engine::Button*>& pressed) {
  const float font_size = kFontSize * fit.scale;
  for (const UiElement& e : elements) {
    // Window y runs downwards, so the top-left corner takes the canvas's upper edge, y plus half
    // the height.
    const ImVec2 lo{fit.to_window_x(e.rect.x - e.rect.width / 2),
                    fit.to_window_y(e.rect.y + e.rect.height / 2)};
    const ImVec2 hi{fit.to_window_x(e.rect.x + e.rect.width / 2),
                    fit.to_window_y(e.rect.y - e.rect.height / 2)};
    const ImVec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    switch (e.kind) {
      case UiKind::panel:
        // A full-screen panel reaches past the canvas to the window's edges.
        // An untinted one is the game's dark veil, so that its words read.
        list.AddRectFilled({0, 0}, {fit.origin_x * 2, fit.origin_y * 2},
                           to_imgui_color(e.color == engine::Color{} ? kPanelVeil : e.color));
        break;
      case UiKind::image: {
        // The fill grows from the left edge; clamping keeps a value outside 0..1 from drawing
        // beyond the box.
        const float right = lo.x + (hi.x - lo.x) * std::clamp(e.fill, 0.0f, 1.0f);
        list.AddRectFilled(lo, {right, hi.y}, to_imgui_color(tint(kIconBase, e.color)),
                           4.0f * fit.scale);
        break;
      }
      case UiKind::caption:
        list.AddRectFilled(lo, hi, to_imgui_color(tint(kCaptionBack, e.color)), 6.0f * fit.scale);
        break;
      case UiKind::button: {
        engine::Color fill = tint(kButtonBase, e.color);
        // Matched by address, not by name. A button that is both pressed and not interactable is
        // darkened twice, to 0.7 * 0.5 = 0.35 of its colour.
        if (std::find(pressed.begin(), pressed.end(), e.button.get()) != pressed.end()) {
          fill = darker(fill, 0.7f);
        }
        if (!e.interactable) {
          fill = darker(fill, 0.5f);
        }
        list.AddRectFilled(lo, hi, to_imgui_color(fill), 8.0f * fit.scale);
        list.AddRect(lo, hi, IM_COL32(40, 24, 8, 220), 8.0f * fit.scale, 0, 2.0f * fit.scale);
        centred_text(list, e.text, centre, kButtonFontSize * fit.scale, hi.x - lo.x, {1, 1, 1, 1},
                     true);
        break;
      }
      case UiKind::text:
        if (e.on_button) {
          centred_text(list, e.text, centre, kButtonFontSize * fit.scale, hi.x - lo.x, e.color,
                       true);
        } else {
          // A free label wraps at 700 canvas units whatever its rectangle's width, and keeps its
          // letter size.
          centred_text(list, e.text, centre, font_size, 700.0f * fit.scale, e.color);
        }
        break;
      case UiKind::wheel: {
        const float radius = (hi.x - lo.x) / 2;
        list.AddCircle(centre, radius * 0.9f, IM_COL32(30, 30, 34, 230), 40, 10.0f * fit.scale);
        // A spoke shows how far the wheel is turned (clockwise is right).
        const float a = e.angle * 3.14159265f / 180.0f;
        // Angle 0 points straight up, since cosine is subtracted from a downward y; 90 degrees
        // gives sine 1 and points right.
        const ImVec2 tip{centre.x + std::sin(a) * radius * 0.85f,
                         centre.y - std::cos(a) * radius * 0.85f};
        list.AddLine(centre, tip, IM_COL32(245, 148, 31, 255), 8.0f * fit.scale);
        list.AddCircleFilled(centre, 10.0f * fit.scale, IM_COL32(30, 30, 34, 230));
        break;
      }
      case UiKind::slider: {
        list.AddRectFilled(lo, hi, IM_COL32(30, 30, 34, 220), 6.0f * fit.scale);
        const float right = lo.x + (hi.x - lo.x) * std::clamp(e.fill, 0.0f, 1.0f);
        list.AddRectFilled(lo, {right, hi.y}, IM_COL32(80, 200, 90, 255), 6.0f * fit.scale);
        break;
      }
    }
  }
}

}  // namespace render
