/*
 * Loads the regular and bold faces into an ImFontAtlas of its own and measures words with them,
 * with no window or GL context. The first call of shared() runs the constructor, which finds the
 * files, adds the fonts and builds the atlas; after that, width() only reads.
 */
#include "platform/render/ui/ui_font.h"

#include <cfloat>
#include <cstdlib>
#include <string>
#include <system_error>

#include <imgui.h>

#include "platform/core/log.h"

namespace render {

namespace {

constexpr float kMeasureSize = 32.0f;

// Folders outrank names: for the bold face, a folder holding only DejaVuSans.ttf yields that file
// before the next folder is searched for the bold one.
std::filesystem::path first_existing(std::initializer_list<const char*> names) {
  // ROADWORKS_FONT_DIR: a folder of the same files, for a system laid out otherwise.
  std::vector<std::filesystem::path> dirs;
  if (const char* dir = std::getenv("ROADWORKS_FONT_DIR"); dir != nullptr && *dir != '\0') {
    dirs.emplace_back(dir);
  }
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  for (const auto& dir : dirs) {
    for (const char* name : names) {
      std::error_code ignored;
      if (std::filesystem::is_regular_file(dir / name, ignored)) {
        return dir / name;
      }
    }
  }
  return {};
}

}  // namespace

std::filesystem::path UiFont::regular_file() {
  return first_existing({"DejaVuSans.ttf"});
}

std::filesystem::path UiFont::bold_file() {
  return first_existing({"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"});
}

UiFont::UiFont() : atlas_(IM_NEW(ImFontAtlas)()) {
  file_ = regular_file();
  if (!file_.empty()) {
    font_ = atlas_->AddFontFromFileTTF(file_.c_str(), kMeasureSize);
  }
  if (font_ == nullptr) {
    engine::log().error(
        "ui font: DejaVuSans.ttf not found in /usr/share/fonts/truetype/dejavu (the "
        "fonts-dejavu-core package); words are measured and drawn in the built-in font");
    // An empty path tells file()'s callers that the fallback is in use, and keeps the bold file
    // from being loaded beside it below.
    file_.clear();
    ImFontConfig config;
    config.SizePixels = kMeasureSize;
    font_ = atlas_->AddFontDefault(&config);
  }
  if (const auto bold = bold_file(); !file_.empty() && !bold.empty()) {
    bold_ = atlas_->AddFontFromFileTTF(bold.c_str(), kMeasureSize);
  }
  if (bold_ == nullptr) {
    bold_ = font_;
  }
  // Glyph widths are filled in here, so both faces must be added first.
  atlas_->Build();
}

UiFont::~UiFont() {
  // The atlas owns both fonts and frees them with itself.
  IM_DELETE(atlas_);
}

const UiFont& UiFont::shared() {
  static const UiFont font;
  return font;
}

float UiFont::width(std::string_view text, float size, bool bold) const {
  if (text.empty()) {
    return 0.0f;
  }
  return (bold ? bold_ : font_)
      ->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size())
      .x;
}

float UiFont::line_height(float size) const {
  return size;
}

}  // namespace render
