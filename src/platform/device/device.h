#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry/service.h"

namespace engine {

class UrlLauncher;

/// The device the game runs on: its memory, the quality level, vibration,
/// opening web pages and quitting.
class Device : public Service {
 public:
  static constexpr int kLowestQuality = 0;
  static constexpr int kHighestQuality = 5;

  /// `ram_mb_override`: the memory the game sees in MB (unset: the machine's).
  /// `windowed`: the desktop build, where URLs really open, with
  /// `url_opener` (a program on PATH or a path).
  Device(std::optional<int> ram_mb_override, bool windowed, std::string url_opener = "xdg-open");
  ~Device() override;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  /// Memory the game sees, MB.
  int ram_mb() const { return ram_mb_; }
  /// MB; a value below 1 is refused with an error line.
  void set_ram_mb(int mb);

  /// kLowestQuality..kHighestQuality.
  int quality_level() const { return quality_level_; }
  /// A level outside the range is refused with an error line.
  void set_quality_level(int level);

  void vibrate() { ++vibrations_; }
  int vibration_count() const { return vibrations_; }

  /// Records an http(s) URL and, in the desktop build, opens it; anything
  /// else is refused with an error line. True when accepted.
  bool open_url(std::string url);
  /// Every URL accepted so far, oldest first.
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  /// URL handlers started and not yet finished.
  std::size_t running_url_handlers() const;

  /// Asks the app to end; the front end stops after this frame.
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  /// Collects finished URL handlers.
  void end_of_frame(World& world) override;
  /// No vibrations, URLs or quit request yet, the highest quality level; the
  /// memory the game sees stays as the command line set it.
  void fresh_start(World& world) override;

 private:
  int ram_mb_ = 0;
  int quality_level_ = kHighestQuality;
  int vibrations_ = 0;
  bool quit_requested_ = false;
  std::vector<std::string> opened_urls_;
  std::unique_ptr<UrlLauncher> launcher_;  // desktop build only
};

}  // namespace engine
