#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app_test {

/// The built roadworks binary as a child process: its stdin and stdout on
/// pipes, its stderr in a file. Ends with its input closed and waited for.
class RoadworksProcess {
 public:
  RoadworksProcess(const std::vector<std::string>& args, const std::filesystem::path& stderr_file);
  ~RoadworksProcess();
  RoadworksProcess(const RoadworksProcess&) = delete;
  RoadworksProcess& operator=(const RoadworksProcess&) = delete;

  /// Writes `line` and a newline to the child's stdin.
  void send_line(std::string_view line);
  /// The next line of the child's stdout; nullopt at its end.
  std::optional<std::string> read_line();
  /// Sends one raw line and parses the one answer line it gets.
  nlohmann::json ask_raw(std::string_view line);
  nlohmann::json ask(const nlohmann::json& command) { return ask_raw(command.dump()); }

  void close_input();
  /// Every line left on stdout until the child closes it.
  std::vector<std::string> read_remaining_lines();
  /// Waits for the child to end: its exit status, or 128 + signal.
  int wait();

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string buffered_;
  bool at_end_ = false;
  std::optional<int> status_;
};

}  // namespace app_test
