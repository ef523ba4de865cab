#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace engine {

class Registry;

/// Where a UI piece sits on the screen, beside the piece itself. Every field
/// may be left out: a piece without one is laid out by its kind.
class Layout : public Component {
 public:
  /// "centre", "top", "bottom", "left", "right", "top_left", "top_right",
  /// "bottom_left" or "bottom_right" of the screen's safe area (for a piece
  /// on a panel or on the screen) or of its parent piece; "fill": the whole
  /// screen, as a panel (a picture that covers everything, a loading
  /// screen); empty: by kind. At an edge or a corner the anchor alone
  /// places the piece; at the centre its position is an offset from it.
  const std::string& anchor() const { return anchor_; }
  /// Size on the screen in layout units (540 to the screen's height at
  /// 16:9); 0: by kind.
  float width() const { return width_; }
  float height() const { return height_; }
  /// Pieces of one parent with the same group stand together as a pad: a
  /// grid at the group's anchor, in the order they are listed.
  const std::string& group() const { return group_; }
  /// Columns of the group's grid; 0: one row, or two columns on a side.
  int columns() const { return columns_; }
  /// The words on the piece, in place of its object's name.
  const std::string& caption() const { return caption_; }
  /// A drawn icon: "arrow_up", "arrow_down", "arrow_left", "arrow_right",
  /// "curl", "uncurl", "rotate_left", "rotate_right", "open", "close",
  /// "pause", "play", "home", "restart", "next", "help", "horn", "lock",
  /// "coin", "wheel", "gas", "brake", "skip", "sound", "drill", "water",
  /// "cement", "ad"; empty: none.
  const std::string& icon() const { return icon_; }

  static bool known_anchor(std::string_view anchor);

 private:
  friend void register_layout(Registry& registry);

  std::string anchor_;   // "anchor"
  float width_ = 0.0f;   // "width"
  float height_ = 0.0f;  // "height"
  std::string group_;    // "group"
  int columns_ = 0;      // "columns"
  std::string caption_;  // "caption"
  std::string icon_;     // "icon"
};

void register_layout(Registry& registry);

}  // namespace engine
