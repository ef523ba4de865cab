#pragma once

#include <algorithm>

namespace render {

/// The canvas a 16:9 screen has, in layout units; other shapes have more
/// units across or down (UiScreen).
inline constexpr float kReferenceWidth = 960.0f;
inline constexpr float kReferenceHeight = 540.0f;

/// A rectangle in layout units: centre and size, +Y up.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float left() const { return x - width / 2; }
  float right() const { return x + width / 2; }
  float top() const { return y + height / 2; }
  float bottom() const { return y - height / 2; }
  bool contains(float px, float py) const {
    return px >= left() && px <= right() && py >= bottom() && py <= top();
  }
  /// The area both share; 0 when they only touch.
  float overlap(const UiRect& o) const {
    const float w = std::min(right(), o.right()) - std::max(left(), o.left());
    const float h = std::min(top(), o.top()) - std::max(bottom(), o.bottom());
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
  }
  bool inside(const UiRect& o, float slack = 0.01f) const {
    return left() >= o.left() - slack && right() <= o.right() + slack &&
           bottom() >= o.bottom() - slack && top() <= o.top() + slack;
  }
  static UiRect from_edges(float l, float r, float b, float t) {
    return {(l + r) / 2, (b + t) / 2, r - l, t - b};
  }
};

}  // namespace render
