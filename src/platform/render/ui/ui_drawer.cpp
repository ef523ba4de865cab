#include "platform/render/ui/ui_drawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "platform/render/ui/ui_font.h"
#include "platform/render/ui/ui_icons.h"
#include "platform/ui/button.h"

namespace render {

namespace {

// A white (untinted) button image reads as the game's orange button.
constexpr engine::Color kButtonBase{0.96f, 0.58f, 0.12f, 1.0f};
constexpr engine::Color kPadBase{0.16f, 0.19f, 0.24f, 0.94f};
constexpr engine::Color kIconBase{0.30f, 0.55f, 0.85f, 1.0f};
constexpr engine::Color kPanelVeil{0.06f, 0.08f, 0.12f, 0.82f};
constexpr engine::Color kCaptionBack{0.05f, 0.05f, 0.08f, 0.72f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Color tint(engine::Color base, engine::Color by) {
  return {base.r * by.r, base.g * by.g, base.b * by.b, base.a * by.a};
}

engine::Color darker(engine::Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

ImFont* font_for(bool bold) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (bold && atlas->Fonts.Size > 1) {
    return atlas->Fonts[1];
  }
  return ImGui::GetFont();
}

/// The size a caption is drawn at: its own, or smaller until it fits on one
/// line of `room` pixels, but never below the smallest that reads.
float fitted_size(const std::string& text, float size, float room, float scale) {
  const float width = UiFont::shared().width(text, size);
  if (width * scale > room && width > 0.0f) {
    size = std::max(size * room / (width * scale), kSmallestText);
  }
  return size;
}

void centred_text(ImDrawList& list, const std::string& text, ImVec2 centre, float size_px,
                  float wrap, engine::Color color, bool bold = false) {
  if (text.empty()) {
    return;
  }
  ImFont* font = font_for(bold);
  const ImVec2 extent = font->CalcTextSizeA(size_px, FLT_MAX, wrap, text.c_str());
  const ImVec2 at{std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)};
  list.AddText(font, size_px, {at.x + 1, at.y + 1}, IM_COL32(0, 0, 0, 170), text.c_str(), nullptr,
               wrap);
  list.AddText(font, size_px, at, to_imgui_color(color), text.c_str(), nullptr, wrap);
}

/// A panel that mostly hides the scene hides the canvas under it too: a
/// result panel over the level's objective shows the result alone. The
/// index of the first element drawn.
std::size_t first_drawn(const std::vector<UiElement>& elements) {
  for (std::size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (e.kind == UiKind::panel && hides_what_it_covers(e.color)) {
      return i;
    }
  }
  return 0;
}

/// An untinted panel is the game's dark veil, so that its words read.
engine::Color veil_color(const UiElement& panel) {
  return panel.color == engine::Color{} ? kPanelVeil : panel.color;
}

bool is_pressed(const std::vector<const engine::Button*>& pressed, const UiElement& e) {
  return e.button && std::find(pressed.begin(), pressed.end(), e.button.get()) != pressed.end();
}

void draw_button(ImDrawList& list, const UiElement& e, ImVec2 lo, ImVec2 hi, float scale,
                 bool pressed) {
  const bool pad = !e.icon.empty();
  engine::Color fill = pad ? kPadBase : tint(kButtonBase, e.color);
  if (pressed) {
    fill = pad ? engine::Color{0.96f, 0.58f, 0.12f, 0.95f} : darker(fill, 0.7f);
  }
  if (!e.interactable) {
    fill = {0.35f, 0.35f, 0.37f, 0.75f};  // disabled: grey
  }
  const float round = 8.0f * scale;
  // Pressed in: a little lower, its shadow gone.
  const float sink = pressed ? 2.0f * scale : 0.0f;
  if (!pressed) {
    // Under a solid button only the shadow's lower edge shows, so only that
    // strip is drawn: a whole shadow under every pad doubled the canvas's
    // fill, which a software renderer pays for on every frame. A see-through
    // one (a locked level) shows its whole shadow.
    const float top = fill.a >= 0.9f ? std::max(lo.y + 3 * scale, hi.y - round) : lo.y + 3 * scale;
    list.AddRectFilled(
        {lo.x, top}, {hi.x, hi.y + 3 * scale}, IM_COL32(0, 0, 0, 90), round,
        top > lo.y + 3 * scale ? ImDrawFlags_RoundCornersBottom : ImDrawFlags_RoundCornersAll);
  }
  const ImVec2 a{lo.x, lo.y + sink};
  const ImVec2 b{hi.x, hi.y + sink};
  list.AddRectFilled(a, b, to_imgui_color(fill), round);
  list.AddRect(a, b, pressed ? IM_COL32(255, 255, 255, 230) : IM_COL32(20, 14, 6, 200), round, 0,
               2.0f * scale);
  const engine::Color ink = e.interactable ? kWhite : engine::Color{0.8f, 0.8f, 0.8f, 1.0f};
  const float w = b.x - a.x;
  const float h = b.y - a.y;
  if (pad) {
    const float icon = std::min(w, h) * (e.text.empty() ? 0.7f : 0.5f);
    const ImVec2 icon_at{(a.x + b.x) / 2, a.y + (e.text.empty() ? h / 2 : h * 0.38f)};
    draw_icon(list, e.icon, icon_at, icon, to_imgui_color(ink));
    if (!e.text.empty()) {
      const float size = fitted_size(e.text, e.text_size, w - 6 * scale, scale);
      centred_text(list, e.text, {(a.x + b.x) / 2, a.y + h * 0.8f}, size * scale, FLT_MAX, ink);
    }
    return;
  }
  float left = a.x;
  if (!e.icon.empty()) {
    left += h;
  }
  if (!e.text.empty()) {
    const float size = fitted_size(e.text, e.text_size, (b.x - left) - 10 * scale, scale);
    centred_text(list, e.text, {(left + b.x) / 2, (a.y + b.y) / 2}, size * scale, FLT_MAX, ink);
  }
}

}  // namespace

std::optional<engine::Color> opening_veil(const std::vector<UiElement>& elements) {
  if (elements.empty()) {
    return std::nullopt;
  }
  const UiElement& e = elements[first_drawn(elements)];
  if (e.kind != UiKind::panel) {
    return std::nullopt;
  }
  return veil_color(e);
}

unsigned int to_imgui_color(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)));
}

CanvasFit CanvasFit::of(float window_width, float window_height) {
  CanvasFit fit;
  fit.scale = UiScreen::of(window_width, window_height).scale;
  fit.origin_x = window_width / 2;
  fit.origin_y = window_height / 2;
  return fit;
}

void draw_ui(ImDrawList& list, const std::vector<UiElement>& elements, const CanvasFit& fit,
             const std::vector<const engine::Button*>& pressed, bool veil_laid) {
  const std::size_t first = first_drawn(elements);
  for (std::size_t i = first; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    if (veil_laid && i == first && e.kind == UiKind::panel) {
      continue;
    }
    const ImVec2 lo{fit.to_window_x(e.rect.left()), fit.to_window_y(e.rect.top())};
    const ImVec2 hi{fit.to_window_x(e.rect.right()), fit.to_window_y(e.rect.bottom())};
    const ImVec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    switch (e.kind) {
      case UiKind::panel:
        // A full-screen panel reaches to the window's edges. An untinted one
        // is the game's dark veil, so that its words read.
        list.AddRectFilled({0, 0}, {fit.origin_x * 2, fit.origin_y * 2},
                           to_imgui_color(veil_color(e)));
        break;
      case UiKind::image: {
        const float side = std::min(hi.x - lo.x, hi.y - lo.y);
        if (!e.icon.empty()) {
          draw_icon(list, e.icon, centre, side, IM_COL32(255, 214, 90, 255));
          break;
        }
        if (e.cover) {
          // A cover over a tile: a dark veil with its padlock.
          list.AddRectFilled(lo, hi, to_imgui_color(engine::Color{0.05f, 0.05f, 0.08f, 0.86f}),
                             8.0f * fit.scale);
          list.AddRect(lo, hi, IM_COL32(255, 214, 90, 200), 8.0f * fit.scale, 0, 2.0f * fit.scale);
          break;
        }
        const std::string_view sprite_icon = icon_for_sprite(e.sprite);
        if (!sprite_icon.empty()) {
          const ImU32 ink =
              sprite_icon == "coin" ? IM_COL32(250, 196, 40, 255) : IM_COL32(255, 255, 255, 240);
          list.AddCircleFilled(centre, side * 0.5f, IM_COL32(20, 24, 30, 150), 24);
          draw_icon(list, sprite_icon, centre, side * 0.8f, ink);
          break;
        }
        const float right = lo.x + (hi.x - lo.x) * std::clamp(e.fill, 0.0f, 1.0f);
        list.AddRectFilled(lo, {right, hi.y}, to_imgui_color(tint(kIconBase, e.color)),
                           4.0f * fit.scale);
        break;
      }
      case UiKind::caption:
        list.AddRectFilled(lo, hi, to_imgui_color(tint(kCaptionBack, e.color)), 6.0f * fit.scale);
        break;
      case UiKind::button:
        draw_button(list, e, lo, hi, fit.scale, is_pressed(pressed, e));
        break;
      case UiKind::text:
        if (e.on_button) {
          const float size =
              fitted_size(e.text, e.text_size, (hi.x - lo.x) - 10 * fit.scale, fit.scale);
          centred_text(list, e.text, centre, size * fit.scale, FLT_MAX, e.color);
        } else {
          centred_text(list, e.text, centre, e.text_size * fit.scale, (hi.x - lo.x) + 2.0f, e.color,
                       e.title);
        }
        break;
      case UiKind::wheel: {
        const float radius = (hi.x - lo.x) / 2;
        list.AddCircle(centre, radius * 0.9f, IM_COL32(30, 30, 34, 230), 40, 10.0f * fit.scale);
        // A spoke shows how far the wheel is turned (clockwise is right).
        const float a = e.angle * 3.14159265f / 180.0f;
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
        list.AddRect(lo, hi, IM_COL32(255, 255, 255, 120), 6.0f * fit.scale, 0, 1.0f * fit.scale);
        break;
      }
    }
  }
}

}  // namespace render
