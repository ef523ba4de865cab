#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace window_test {

/// How one `roadworks --screenshot` run under xvfb-run ended.
struct ShotRun {
  /// No X server could be started here: the test is skipped, not failed.
  bool no_x_server = false;
  bool timed_out = false;
  int status = -1;
  std::string output;  // stdout and stderr of the run
};

/// Runs `roadworks --screenshot FILE ARGS...` under `xvfb-run -a` (argv, no
/// shell), ending the whole process group after `timeout_seconds`.
ShotRun run_screenshot(const std::filesystem::path& file, const std::vector<std::string>& args,
                       const std::filesystem::path& log_file, int timeout_seconds);

/// Runs `roadworks ARGS...` under `xvfb-run -a` in the same way, with
/// `extra_env` ("NAME=value") added to the environment.
ShotRun run_in_xvfb(const std::vector<std::string>& args, const std::filesystem::path& log_file,
                    int timeout_seconds, const std::vector<std::string>& extra_env = {});

/// True when xvfb-run is on this machine.
bool have_xvfb_run();

/// A decoded RGB picture.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  struct Pixel {
    int r, g, b;
  };
  Pixel at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

/// Reads a PNG; an empty picture when it cannot be read.
Picture read_png(const std::filesystem::path& file);

}  // namespace window_test
