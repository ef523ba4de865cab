#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace app {

/// The player's music and effects levels, kept in the window's settings
/// file: read into the audio settings when the window opens, written back a
/// moment after the player stops changing them (a held button or a dragged
/// slider is one write, not one a frame) and when the window closes.
class WindowVolumes {
 public:
  WindowVolumes(engine::World& world, std::filesystem::path data_dir);
  ~WindowVolumes();
  WindowVolumes(const WindowVolumes&) = delete;
  WindowVolumes& operator=(const WindowVolumes&) = delete;

  /// Once a frame, with the frame's real seconds.
  void frame(float seconds);

 private:
  void save();

  engine::World& world_;
  std::filesystem::path data_dir_;
  bool changed_ = false;
  float quiet_for_ = 0.0f;  // seconds since the last change
  float music_ = 1.0f;
  float effects_ = 1.0f;
};

}  // namespace app
