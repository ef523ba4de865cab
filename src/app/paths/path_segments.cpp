/*
 * Splits the text after a path's head in one pass from left to right: `.items[2].name` becomes a
 * name, the index 2 and another name. This checks the form alone; whether a step suits the value
 * it meets is decided when it is followed.
 */
#include "app/paths/path_segments.h"

#include <charconv>

#include "app/paths/path_place.h"

namespace app {

namespace {

std::string at(std::string_view tail, std::size_t pos) {
  return " at \"" + std::string(tail.substr(pos)) + "\"";
}

}  // namespace

std::vector<PathSegment> parse_segments(std::string_view tail) {
  std::vector<PathSegment> out;
  std::size_t pos = 0;
  while (pos < tail.size()) {
    if (tail[pos] == '.') {
      const std::size_t start = pos + 1;
      std::size_t end = start;
      while (end < tail.size() && tail[end] != '.' && tail[end] != '[') {
        ++end;
      }
      if (end == start) {
        throw PathError("empty name after '.'" + at(tail, pos));
      }
      out.push_back({PathSegment::Kind::name, std::string(tail.substr(start, end - start)), 0});
      pos = end;
    } else if (tail[pos] == '[') {
      const std::size_t close = tail.find(']', pos);
      if (close == std::string_view::npos) {
        throw PathError("missing ']'" + at(tail, pos));
      }
      const std::string_view digits = tail.substr(pos + 1, close - pos - 1);
      std::size_t index = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // from_chars accepts no sign or space for an unsigned type, and reports overflow as an
      // error. Comparing `end` refuses trailing text: `[1x]` stops at the x.
      if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw PathError("expected a list index [0, 1, ...]" + at(tail, pos));
      }
      out.push_back({PathSegment::Kind::index, {}, index});
      pos = close + 1;
    } else {
      throw PathError("expected '.' or '['" + at(tail, pos));
    }
  }
  return out;
}

const std::string& SegmentCursor::take_name(std::string_view after) {
  // done() comes first, as reading past the last segment would be out of bounds. The returned name
  // lives in the segments vector, not in the cursor.
  if (done() || segments_[next_].kind != PathSegment::Kind::name) {
    throw PathError("\"" + std::string(after) + "\" needs a name after it (" + std::string(after) +
                    ".NAME)");
  }
  return take().name;
}

}  // namespace app
