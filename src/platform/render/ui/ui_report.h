#pragma once

#include <string>
#include <vector>

#include "platform/render/ui/ui_layout.h"
#include "platform/render/ui/ui_screen.h"

namespace render {

/// One piece of the canvas as a player meets it.
struct UiPieceReport {
  const UiElement* element = nullptr;
  std::string path;     ///< the object's path
  std::string caption;  ///< its words, if any
  /// A finger at its centre reaches it (an interactable button on top).
  bool takes_input = false;
  /// What is drawn over its centre ("banner" for an ad), or empty.
  std::string covered_by;
  /// For words: the size they are drawn at (layout units) and whether they
  /// fit their piece at that size.
  float text_size = 0.0f;
  bool text_fits = true;
};

/// Every piece of `elements` with what covers it and whether it takes input.
std::vector<UiPieceReport> report_ui(const std::vector<UiElement>& elements,
                                     const UiScreen& screen);

/// What is wrong with the canvas as a player would see it, one line each:
/// pieces that take input and overlap, pieces outside the screen or under a
/// banner, words drawn over each other, cut off or too small to read, and
/// targets smaller than 48x48 at 960x540 or captioned with an object's name.
std::vector<std::string> layout_problems(const std::vector<UiPieceReport>& pieces,
                                         const UiScreen& screen);

/// A piece's rectangle in window pixels: left, top, width, height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PixelRect to_pixels(const UiRect& rect, const UiScreen& screen);

}  // namespace render
