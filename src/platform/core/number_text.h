#pragma once

#include <charconv>
#include <string>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#endif

namespace engine {

/// The shortest text that reads back as `value` ("0.5", "180", "nan"), for error lines.
inline std::string number_text(float value) {
  char buffer[32];
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no to_chars for floats: the fewest
  // significant digits that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) {
      break;
    }
  }
  return buffer;
#else
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, printed.ptr);
#endif
}

}  // namespace engine
