/*
 * Builds icons from a few filled and stroked shapes added to the caller's draw list. draw_icon
 * sets up a Pen for the square and runs the strokes that belong to the name, all given in units of
 * half the square's side, so one set of numbers serves every size. icon_for_sprite turns a
 * sprite's name into a name that draw_icon knows, so its result can be passed straight on.
 */
#include "platform/render/ui/ui_icons.h"

#include <cmath>
#include <string>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

struct Pen {
  ImDrawList& list;
  ImVec2 c;
  float s;  // half the icon's side
  ImU32 color;

  // Maps icon units, with the centre at 0 and y up, to window pixels, where y runs down. With c at
  // (100, 100) and s = 20, (0.5, 0.5) lands on (110, 90).
  ImVec2 at(float x, float y) const { return {c.x + x * s, c.y - y * s}; }
  // Strokes scale with the icon but stay at least 1.5 pixels wide: s = 20 gives 3.2, while s = 8
  // would give 1.28 and is raised to 1.5.
  float w(float f = 0.16f) const { return std::max(1.5f, f * s); }
  void line(float x0, float y0, float x1, float y1) const {
    list.AddLine(at(x0, y0), at(x1, y1), color, w());
  }
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2) const {
    list.AddTriangleFilled(at(x0, y0), at(x1, y1), at(x2, y2), color);
  }
  /// An arrow from the centre's far side towards (dx, dy).
  void arrow(float dx, float dy) const {
    // (px, py) is the direction turned a quarter counter-clockwise and spans the head's base. For
    // (0, 1) the tip is (0, 0.8) and the base runs from (-0.5, 0.1) to (0.5, 0.1); the stem ends
    // at 0.2, inside the head, so no gap shows. A shorter vector shrinks the whole arrow but not
    // its stroke width.
    const float px = -dy;
    const float py = dx;
    line(-dx * 0.7f, -dy * 0.7f, dx * 0.2f, dy * 0.2f);
    triangle(dx * 0.8f, dy * 0.8f, dx * 0.1f + px * 0.5f, dy * 0.1f + py * 0.5f,
             dx * 0.1f - px * 0.5f, dy * 0.1f - py * 0.5f);
  }
  /// An arc with an arrowhead at its end; angles in degrees, counter-clockwise.
  void turn(float from, float to, float radius) const {
    // The path belongs to the shared draw list, so points left in it would join this arc.
    list.PathClear();
    const int n = 20;
    for (int i = 0; i <= n; ++i) {
      // The sweep is signed and isn't wrapped at 360: `to` below `from` runs clockwise, and 100 to
      // 420 covers 320 degrees.
      const float a = (from + (to - from) * static_cast<float>(i) / n) * kPi / 180.0f;
      list.PathLineTo(at(std::cos(a) * radius, std::sin(a) * radius));
    }
    list.PathStroke(color, 0, w());
    const float a = to * kPi / 180.0f;
    const float dir = to > from ? 1.0f : -1.0f;
    // For a turn from 0 to 90 this gives (-1, 0), so the head points left, the way the arc was
    // moving when it ended. A clockwise turn flips the sign.
    const float tx = -std::sin(a) * dir;  // tangent along the turn
    const float ty = std::cos(a) * dir;
    const float ex = std::cos(a) * radius;
    const float ey = std::sin(a) * radius;
    const float nx = std::cos(a);
    const float ny = std::sin(a);
    triangle(ex + tx * 0.35f, ey + ty * 0.35f, ex + nx * 0.25f, ey + ny * 0.25f, ex - nx * 0.25f,
             ey - ny * 0.25f);
  }
  void box(float x0, float y0, float x1, float y1, float round = 0.1f) const {
    // Callers give the lower-left and upper-right corners with y up; the y values are swapped
    // because ImGui wants the upper-left corner first.
    list.AddRectFilled(at(x0, y1), at(x1, y0), color, round * s);
  }
  void ring(float x, float y, float r, float width = 0.14f) const {
    list.AddCircle(at(x, y), r * s, color, 24, std::max(1.5f, width * s));
  }
  void disc(float x, float y, float r) const { list.AddCircleFilled(at(x, y), r * s, color, 24); }
};

}  // namespace

bool draw_icon(ImDrawList& list, std::string_view name, ImVec2 centre, float size, ImU32 color) {
  const Pen p{list, centre, size / 2, color};
  if (name == "arrow_up") {
    p.arrow(0, 1);
  } else if (name == "arrow_down") {
    p.arrow(0, -1);
  } else if (name == "arrow_left") {
    p.arrow(-1, 0);
  } else if (name == "arrow_right") {
    p.arrow(1, 0);
  } else if (name == "curl") {
    p.turn(60, 300, 0.6f);  // a bucket curling in
  } else if (name == "uncurl") {
    // The same arc as "curl" drawn backwards, which moves the arrowhead to the other end.
    p.turn(300, 60, 0.6f);
  } else if (name == "rotate_left") {
    p.turn(-30, 200, 0.6f);
  } else if (name == "rotate_right") {
    // The mirror image of "rotate_left": each angle a becomes 180 - a, so -30 to 200 becomes 210
    // to -20.
    p.turn(210, -20, 0.6f);
  } else if (name == "open") {
    p.line(-0.2f, 0.7f, -0.7f, -0.6f);
    p.line(0.2f, 0.7f, 0.7f, -0.6f);
    p.arrow(0, 0.8f);
  } else if (name == "close") {
    p.line(-0.6f, 0.7f, -0.15f, -0.6f);
    p.line(0.6f, 0.7f, 0.15f, -0.6f);
    p.arrow(0, -0.8f);
  } else if (name == "pause") {
    p.box(-0.5f, -0.6f, -0.15f, 0.6f);
    p.box(0.15f, -0.6f, 0.5f, 0.6f);
  } else if (name == "play" || name == "next") {
    p.triangle(-0.4f, 0.6f, -0.4f, -0.6f, 0.6f, 0.0f);
    if (name == "next") {
      p.box(0.6f, -0.6f, 0.8f, 0.6f, 0.0f);
    }
  } else if (name == "home") {
    p.triangle(-0.8f, 0.05f, 0.8f, 0.05f, 0.0f, 0.75f);
    p.box(-0.55f, -0.7f, 0.55f, 0.05f, 0.0f);
  } else if (name == "restart") {
    // 420 is 60 degrees after a full turn, which leaves a 40-degree gap near the top.
    p.turn(100, 420, 0.6f);
  } else if (name == "help") {
    p.ring(0, 0.25f, 0.35f);
    p.disc(0, -0.55f, 0.1f);
  } else if (name == "horn") {
    p.triangle(-0.7f, 0.0f, 0.3f, 0.6f, 0.3f, -0.6f);
    p.box(-0.8f, -0.25f, -0.4f, 0.25f, 0.0f);
    p.turn(-40, 40, 0.55f);
  } else if (name == "lock") {
    p.ring(0, 0.25f, 0.35f, 0.16f);
    // The body's top at 0.2 covers the ring's lower part, leaving the rest as the shackle.
    p.box(-0.55f, -0.7f, 0.55f, 0.2f);
  } else if (name == "coin") {
    p.disc(0, 0, 0.75f);
    // The inner ring has its own fixed colour, since in the disc's colour it would not show; the
    // caller's colour doesn't affect it.
    list.AddCircle(p.at(0, 0), 0.55f * p.s, IM_COL32(150, 100, 10, 255), 24,
                   std::max(1.0f, 0.1f * p.s));
  } else if (name == "wheel") {
    p.ring(0, 0, 0.7f, 0.18f);
    p.line(-0.7f, 0, 0.7f, 0);
    p.line(0, 0, 0, -0.7f);
  } else if (name == "gas") {
    p.box(-0.4f, -0.8f, 0.4f, 0.8f, 0.3f);
    p.arrow(0, 0.6f);
  } else if (name == "brake") {
    p.box(-0.7f, -0.4f, 0.7f, 0.4f, 0.2f);
  } else if (name == "skip") {
    p.triangle(-0.8f, 0.5f, -0.8f, -0.5f, 0.0f, 0.0f);
    p.triangle(0.0f, 0.5f, 0.0f, -0.5f, 0.8f, 0.0f);
  } else if (name == "sound") {
    p.box(-0.8f, -0.3f, -0.4f, 0.3f, 0.0f);
    p.triangle(-0.4f, 0.3f, 0.1f, 0.7f, 0.1f, -0.7f);
    p.triangle(-0.4f, -0.3f, 0.1f, 0.7f, 0.1f, -0.7f);
    p.turn(-40, 40, 0.5f);
  } else if (name == "drill") {
    p.box(-0.25f, 0.1f, 0.25f, 0.8f, 0.0f);
    p.triangle(-0.25f, 0.1f, 0.25f, 0.1f, 0.0f, -0.8f);
  } else if (name == "water") {
    p.disc(0, -0.2f, 0.45f);
    p.triangle(-0.4f, -0.05f, 0.4f, -0.05f, 0.0f, 0.8f);
  } else if (name == "cement") {
    p.ring(0, 0, 0.6f);
    p.turn(0, 200, 0.3f);
  } else if (name == "ad") {
    p.ring(0, 0, 0.75f, 0.12f);
    p.triangle(-0.25f, 0.4f, -0.25f, -0.4f, 0.45f, 0.0f);
  } else {
    // Nothing has been added to the list when the name is unknown.
    return false;
  }
  return true;
}

std::string_view icon_for_sprite(std::string_view sprite) {
  // Several sprites may share an icon, as both sound states do. Each icon named here needs a
  // branch in draw_icon, or the picture is left without its shape. The views point at string
  // literals, so a returned one stays valid.
  static const std::pair<std::string_view, std::string_view> kIcons[] = {
      {"lock", "lock"},
      {"mode_lock", "lock"},
      {"cash", "coin"},
      {"hint_arrow", "arrow_down"},
      {"hint_finger", "arrow_down"},
      {"arrow_left", "arrow_left"},
      {"arrow_right", "arrow_right"},
      {"pedal_gas", "gas"},
      {"pedal_brake", "brake"},
      {"pedal_left", "arrow_left"},
      {"pedal_right", "arrow_right"},
      {"horn", "horn"},
      {"pause", "pause"},
      {"sound_on", "sound"},
      {"sound_off", "sound"},
      {"watch_ad", "ad"},
      {"door_up", "arrow_up"},
      {"door_down", "arrow_down"},
      {"change_control", "wheel"}};
  for (const auto& [s, icon] : kIcons) {
    if (sprite == s) {
      return icon;
    }
  }
  // On an empty result draw_ui falls back to a tinted box filled to the element's fill amount.
  return {};
}

}  // namespace render
