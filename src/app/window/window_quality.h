#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/quality.h"

namespace engine {
class World;
}

namespace app {

/// The player's picture quality, as chosen in a menu's quality row: each
/// choice is applied to the drawing at once and kept in the window's
/// settings file (read back by the next window). The row shows the preset
/// the window draws with.
class WindowQuality {
 public:
  /// `apply` sets the preset the window draws with; an empty `data_dir`
  /// keeps no choice.
  WindowQuality(engine::World& world, std::filesystem::path data_dir,
                std::function<void(render::Quality)> apply);
  ~WindowQuality();
  WindowQuality(const WindowQuality&) = delete;
  WindowQuality& operator=(const WindowQuality&) = delete;

  /// After each drawn frame, with the preset it was drawn with.
  void drawn_with(render::Quality quality);

 private:
  void chosen(const std::string& name);

  engine::World& world_;
  std::filesystem::path data_dir_;
  std::function<void(render::Quality)> apply_;
};

}  // namespace app
