#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

/// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool automation = false;
  /// Print the registry's schema as JSON and exit.
  bool dump_schema = false;
  /// Print every visible UI piece on a screen of the options' size (after
  /// the walkthrough, if one is given, and `frames` frames) and exit.
  bool dump_layout = false;
  /// Measure frames, loads and the campaign, print the figures and exit.
  bool bench = false;
  std::optional<std::filesystem::path> walkthrough;
  /// Play the content folder's campaign.json, from the stored progress on.
  bool campaign = false;
  std::filesystem::path data_dir;
  /// --data-dir was given (otherwise data_dir is the default folder).
  bool data_dir_chosen = false;
  std::filesystem::path content_dir;
  std::optional<int> ram_mb;
  /// --screenshot: render `frames` frames in a window (after the walkthrough,
  /// if one is given), write this PNG and exit.
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;
  /// --soak: play the menu, road and house walkthroughs over and over in a
  /// window for this many seconds, printing memory per cycle.
  std::optional<int> soak_seconds;
  /// --soak-walkthrough: the walkthroughs a soak cycles through instead of
  /// the content's menu, road and house ones.
  std::vector<std::filesystem::path> soak_walkthroughs;
  /// --quality: the picture preset ("low", "medium" or "high") over the
  /// window settings' and the device's own choice; empty when not given.
  std::string quality;
  /// --record-sound: play the walkthrough in a window in real time and write
  /// the sound it makes to this WAV file.
  std::optional<std::filesystem::path> record_sound;
  /// Window size in pixels (--size WxH).
  int width = 1280;
  int height = 720;
  /// --size was given (otherwise the window takes the size it had last).
  bool size_chosen = false;
  /// --verbose: print the game's debug lines on stderr as well as error
  /// lines. Without it they are only kept in the log (the protocol's `log`
  /// command reads them).
  bool verbose = false;
  /// The world serves a window (set by the window front end, not a flag).
  bool windowed = false;
};

/// The process should end at once with this status (after --help, or on a bad
/// command line); CLI11 has already printed what to say.
struct EarlyExit {
  int status = 0;
};

/// Parses argv; defaults for the data and content folders are filled in.
std::variant<AppOptions, EarlyExit> parse_options(int argc, const char* const* argv);

}  // namespace app
