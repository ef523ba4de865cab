#pragma once

#include <cstddef>
#include <string_view>

namespace presentation {

/// Bytes of the character that starts at `at` in UTF-8 `text`: a whole code
/// point (1 to 4 bytes), so a character outside the basic multilingual plane
/// is never split. A byte that starts no valid sequence counts as one
/// character of its own. 0 at or past the end.
std::size_t utf8_character_length(std::string_view text, std::size_t at);

/// 16-bit units of a character that `utf8_character_length` measured as
/// `utf8_length` bytes: 2 for one outside the basic multilingual plane (a
/// surrogate pair), else 1 (a stray byte reads as one replacement character).
constexpr std::size_t utf16_units(std::size_t utf8_length) {
  return utf8_length == 4 ? 2 : 1;
}

}  // namespace presentation
