#pragma once

#include <charconv>
#include <string>

namespace engine {

/// The shortest text that reads back as `value` ("0.5", "180", "nan"), for error lines.
inline std::string number_text(float value) {
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, printed.ptr);
}

}  // namespace engine
