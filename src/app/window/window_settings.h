#pragma once

#include <filesystem>
#include <string>

namespace app {

/// The window's own settings, kept in `window.json` in the data folder beside
/// (not in) the progress store: they belong to this computer's window, not to
/// the player's progress, and a broken file must never touch the progress.
struct WindowSettings {
  int width = 1280;  ///< window size in screen pixels when not fullscreen
  int height = 720;
  bool fullscreen = false;
  std::string quality;          ///< "low", "medium", "high"; empty: the device's own choice
  float music_volume = 1.0f;    ///< 0..1, multiplies the scenes' music sources
  float effects_volume = 1.0f;  ///< 0..1, every other sound

  /// Reads `folder/window.json`. A missing file gives the defaults silently; a
  /// file that does not parse, or a field of the wrong type or out of range,
  /// gives one error line naming the file and the field and keeps the default
  /// for that field.
  static WindowSettings load(const std::filesystem::path& folder);
  /// Writes `folder/window.json` through a temporary file and a rename, so a
  /// crash mid-write leaves the previous file whole. An error is one log line.
  void save(const std::filesystem::path& folder) const;

  static std::filesystem::path file_in(const std::filesystem::path& folder) {
    return folder / "window.json";
  }
};

}  // namespace app
