#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace campaign_test {

/// The built roadworks binary, started with argv (no shell); its stdin
/// read from a file, its stdout and stderr written to files.
class GameProcess {
 public:
  /// With `hold_input` the input comes through a pipe that stays open
  /// after `input`, so the game waits for more instead of ending.
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
              const std::string& input = "", bool hold_input = false);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Sends SIGKILL once `after` has passed, unless it has ended by then.
  /// True when it was killed, false when it had ended by itself.
  bool kill_after(std::chrono::microseconds after);
  /// Waits until stdout holds `count` lines (at most `limit`); false if not.
  bool wait_for_lines(std::size_t count, std::chrono::milliseconds limit) const;
  /// Sends SIGKILL now.
  void kill_now();
  /// Its exit status, or 128 + the signal that ended it.
  int wait();
  std::vector<std::string> out_lines() const;
  std::string err_text() const;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
  std::filesystem::path out_;
  std::filesystem::path err_;
};

/// Runs roadworks with `args` to its end: its status and its stdout lines.
struct Finished {
  int status;
  std::vector<std::string> out;
  std::string err;
};
Finished run_game(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  const std::string& input = "");

}  // namespace campaign_test
