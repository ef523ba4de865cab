#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { debug, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The process-wide log: debug and error lines, readable by tests and the
/// automation protocol. Safe to write from any thread.
class Log {
 public:
  void debug(std::string_view text);
  void error(std::string_view text);
  void write(LogLevel level, std::string_view text);

  /// Lines written since the previous call (the protocol's `log` command).
  std::vector<LogLine> take_unread();
  /// Every retained line, oldest first.
  std::vector<LogLine> lines() const;
  /// Retained lines whose text contains `needle`.
  std::size_t count_containing(std::string_view needle, LogLevel level) const;
  std::size_t error_count() const;
  void clear();

  /// Also print each line to `stream` (stderr by default); nullptr silences it.
  void set_echo(std::FILE* stream);
  /// Whether debug lines are printed too (by default they are); error lines
  /// always are. Every line is retained either way.
  void set_echo_debug(bool echo);

 private:
  // Enough for any test or protocol session; older lines are dropped first.
  static constexpr std::size_t kMaxRetained = 20000;

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  std::size_t unread_from_ = 0;
  std::size_t errors_ = 0;
  std::FILE* echo_ = stderr;
  bool echo_debug_ = true;
};

/// The one log of the process.
Log& log();

}  // namespace engine
