#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One step after the head of a path: `.name` or `[index]`.
struct PathSegment {
  enum class Kind { name, index };
  Kind kind = Kind::name;
  std::string name;
  std::size_t index = 0;
};

/// Splits the part of a path after its head into `.name` and `[i]` steps.
/// Throws PathError naming the offending character.
std::vector<PathSegment> parse_segments(std::string_view tail);

/// Reads the segments in order; properties that take a further name (the
/// animator's `bool.NAME`) take it from here.
class SegmentCursor {
 public:
  /// Reads `segments`, which must outlive the cursor.
  explicit SegmentCursor(const std::vector<PathSegment>& segments) : segments_(segments) {}

  bool done() const { return next_ == segments_.size(); }
  const PathSegment& take() { return segments_[next_++]; }
  /// The next segment, which must be a `.name`; `after` names the property
  /// that needs it, for the error.
  const std::string& take_name(std::string_view after);

 private:
  const std::vector<PathSegment>& segments_;
  std::size_t next_ = 0;
};

}  // namespace app
