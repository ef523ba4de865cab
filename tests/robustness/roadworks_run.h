#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace robustness {

/// What one run of the roadworks binary left behind.
struct RunResult {
  int status = -1;                      ///< exit status, or 128 + signal
  std::vector<nlohmann::json> answers;  ///< stdout lines that are JSON
  std::vector<std::string> stdout_lines;
  std::vector<std::string> error_lines;  ///< stderr lines starting "error: "
  std::string stderr_text;

  /// Error lines that contain `needle`.
  std::size_t errors_containing(const std::string& needle) const;
};

/// Runs the built roadworks binary with `args` until it ends, `input` on its
/// stdin; `scratch` holds the captured streams.
RunResult run_roadworks(const std::vector<std::string>& args, const std::string& input,
                        const std::filesystem::path& scratch);

/// Starts the roadworks binary with `args` (stdin empty) and sends it SIGKILL
/// once `after` has passed, unless it has ended by then. `killed` says which.
RunResult run_roadworks_until(const std::vector<std::string>& args, std::chrono::microseconds after,
                              const std::filesystem::path& scratch, bool& killed);

/// The automation session's input: one line per command.
std::string command_lines(const std::vector<nlohmann::json>& commands);

}  // namespace robustness
