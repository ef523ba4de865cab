#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

/// Deepest nesting of lists and objects accepted from outside. The parser and
/// everything that copies or prints a value recurse once per level, so a
/// line nested a hundred thousand deep would overflow the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// Text that is not one acceptable JSON value; the message says why.
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses `text` as one JSON value. Refuses, with a JsonTextError, what the
/// parser would take wrongly or not survive: a NUL byte (the parser would
/// stop reading there), nesting deeper than kMaxJsonDepth, and numbers
/// beyond the range of a double, besides plain syntax errors.
nlohmann::json parse_json_text(std::string_view text);

/// parse_json_text for files a person edits (walkthroughs, the campaign): a
/// key given twice in one object is refused too, since the parser would keep
/// one of the two values without a word.
nlohmann::json parse_json_file_text(std::string_view text);

}  // namespace app
