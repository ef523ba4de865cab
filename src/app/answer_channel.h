#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace app {

/// Owns the process's real stdout for protocol answers and points file
/// descriptor 1 at stderr, so that nothing but answers reaches stdout even
/// when some code prints.
class AnswerChannel {
 public:
  /// Falls back to writing to stdout as it is when the descriptors cannot be
  /// duplicated.
  AnswerChannel();
  ~AnswerChannel();
  AnswerChannel(const AnswerChannel&) = delete;
  AnswerChannel& operator=(const AnswerChannel&) = delete;

  /// Writes one line and flushes it.
  void write_line(std::string_view line);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> owned_;
  std::FILE* out_ = stdout;
};

}  // namespace app
