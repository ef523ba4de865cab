#pragma once

#include <filesystem>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace render {

/// Text sizes in layout units, the same on every screen (they scale with it).
inline constexpr float kBodyText = 18.0f;
inline constexpr float kButtonText = 15.0f;
inline constexpr float kPadText = 14.0f;
inline constexpr float kTitleText = 30.0f;
inline constexpr float kSplashText = 64.0f;
/// Captions shrink to fit their piece down to this size and no further:
/// below it a word no longer reads on a 960x540 screen.
inline constexpr float kSmallestText = 13.5f;

/// The game's typeface (DejaVu Sans from the fonts-dejavu-core package),
/// with nothing of a GL context: the layout measures its words with it,
/// headless or in the window, exactly as the window draws them.
class UiFont {
 public:
  /// The one font of this process, loaded on first use. When the font file
  /// is missing it says so once and measures with Dear ImGui's own font.
  static const UiFont& shared();

  /// The width of one line of `text` at `size` layout units, in the
  /// regular face or the bold one (titles).
  float width(std::string_view text, float size, bool bold = false) const;
  float line_height(float size) const;
  /// The file the font came from (empty: the built-in fallback).
  const std::filesystem::path& file() const { return file_; }

  /// Where the window finds the regular and bold faces.
  static std::filesystem::path regular_file();
  static std::filesystem::path bold_file();

  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;
  ~UiFont();

 private:
  UiFont();
  ImFontAtlas* atlas_ = nullptr;
  ImFont* font_ = nullptr;
  ImFont* bold_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace render
