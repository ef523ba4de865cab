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
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
              const std::string& input = "");
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Sends SIGKILL once `after` has passed, unless it has ended by then.
  /// True when it was killed, false when it had ended by itself.
  bool kill_after(std::chrono::microseconds after);
  /// Its exit status, or 128 + the signal that ended it.
  int wait();
  std::vector<std::string> out_lines() const;
  std::string err_text() const;

 private:
  pid_t pid_ = -1;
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
