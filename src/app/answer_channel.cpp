/*
 * Splits answers from stray output by duplicating descriptor 1 and then pointing it at stderr; a
 * failed step leaves out_ on stdout.
 */
#include "app/answer_channel.h"

#include <unistd.h>

namespace app {

AnswerChannel::AnswerChannel() {
  // Flushed before the switch so that text already buffered still goes to the real stdout.
  std::fflush(stdout);
  const int answers = dup(STDOUT_FILENO);
  if (answers < 0) {
    return;
  }
  std::FILE* file = fdopen(answers, "w");
  if (file == nullptr) {
    close(answers);
    return;
  }
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fclose(file);
    return;
  }
  owned_.reset(file);
  out_ = file;
}

AnswerChannel::~AnswerChannel() = default;

void AnswerChannel::write_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace app
