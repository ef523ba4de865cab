#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Registry;

/// A UI text label.
class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  /// Copies `text` into the label's own storage, keeping its room: words
  /// rewritten while a level plays (a count going up) allocate nothing once
  /// the room is there.
  void assign_text(std::string_view text) {
    if (text_.capacity() < text.size()) {
      text_.reserve(text.size() + 16);
    }
    text_.assign(text);
  }
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }

 private:
  friend void register_text(Registry& registry);

  std::string text_;  // "text"
  Color color_;       // "color"
};

void register_text(Registry& registry);

}  // namespace engine
