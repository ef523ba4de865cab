/*
 * Keeps a bounded list of log lines under one mutex and optionally echoes them to a stream.
 * Writers append through write, while readers get copies, so a returned list stays valid when
 * later writes trim the original. An index into the list marks where the unread lines start and
 * has to move with every trim.
 */
#include "platform/core/log.h"

namespace engine {

void Log::debug(std::string_view text) {
  write(LogLevel::debug, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (lines_.capacity() < kMaxRetained) {
    // Room for every retained line at once: a game that logs a line every
    // frame then never allocates for the list itself.
    lines_.reserve(kMaxRetained);
  }
  if (lines_.size() >= kMaxRetained) {
    // Dropping a quarter at once means the shift of the remaining lines is paid once per 5000
    // writes, not on every write at the limit.
    const std::size_t drop = kMaxRetained / 4;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    // The index follows the shifted lines: 18000 becomes 13000. At 3000 it becomes 0, and the 2000
    // unread lines among those dropped are never returned.
    unread_from_ = unread_from_ > drop ? unread_from_ - drop : 0;
  }
  lines_.push_back({level, std::string(text)});
  if (level == LogLevel::error) {
    // Counted apart from the list, so errors trimmed from it still count until clear.
    ++errors_;
  }
  if (echo_ != nullptr && (level == LogLevel::error || echo_debug_)) {
    // The view need not end in a null character, hence the explicit length.
    std::fprintf(echo_, "%s: %.*s\n", level == LogLevel::error ? "error" : "debug",
                 static_cast<int>(text.size()), text.data());
  }
}

std::vector<LogLine> Log::take_unread() {
  std::lock_guard lock(mutex_);
  std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(unread_from_),
                           lines_.end());
  unread_from_ = lines_.size();
  return out;
}

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t Log::count_containing(std::string_view needle, LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.level == level && line.text.find(needle) != std::string::npos) {
      ++n;
    }
  }
  return n;
}

std::size_t Log::error_count() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  unread_from_ = 0;
  errors_ = 0;
}

void Log::set_echo(std::FILE* stream) {
  std::lock_guard lock(mutex_);
  echo_ = stream;
}

void Log::set_echo_debug(bool echo) {
  std::lock_guard lock(mutex_);
  echo_debug_ = echo;
}

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace engine
