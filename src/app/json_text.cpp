#include "app/json_text.h"

#include "platform/scene_io/duplicate_keys.h"

#include <string>

#include "app/echoed_text.h"

namespace app {

namespace {

/// Checks the nesting depth without parsing, so that the parser never sees a
/// value too deep for it. Brackets inside strings do not count.
void check_depth(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        throw JsonTextError("nested deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels at byte " + std::to_string(i + 1));
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

}  // namespace

nlohmann::json parse_json_text(std::string_view text) {
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    throw JsonTextError("a NUL byte at byte " + std::to_string(nul + 1));
  }
  check_depth(text);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors and numbers out of range alike. The parser's message
    // quotes what it last read, which may be most of a huge line.
    throw JsonTextError(echoed(e.what()));
  }
}

nlohmann::json parse_json_file_text(std::string_view text) {
  nlohmann::json document = parse_json_text(text);
  if (const auto twice = engine::find_duplicate_key(text)) {
    throw JsonTextError("the key \"" + twice->key + "\" is given twice in one object, at line " +
                        std::to_string(twice->line) + ", column " + std::to_string(twice->column) +
                        " (first at line " + std::to_string(twice->first_line) + ")");
  }
  return document;
}

}  // namespace app
