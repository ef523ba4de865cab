#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/paths/path_head.h"
#include "app/paths/path_place.h"
#include "app/paths/path_segments.h"

namespace engine {
class World;
}

namespace app {

/// Resolves a protocol path (`Type`, `Type#k`, `Type::name`, `/Root/Child`,
/// `/Root/Child:Type`, globals; then `.field`, `[i]`, `.length`) to what it
/// names now. Throws PathError naming the path and the part that failed.
Place resolve_path(engine::World& world, std::string_view path);

/// What the head of a path names, and the rest of the path after it.
struct PathStart {
  Place place;
  std::string_view tail;
};

/// What the head `parsed` names now, or nullopt while it names nothing (no
/// object at that path, no such component yet): a wait's cheap look that
/// throws nothing on the way. Throws PathError only for a global or static
/// field that refuses to be read.
std::optional<PathStart> find_head(engine::World& world, const PathHead& parsed);

/// Follows `segments` from `place`. Throws PathError naming the step.
Place follow_segments(Place place, const std::vector<PathSegment>& segments);
/// As follow_segments, but nullopt where the rest is not there yet: an empty
/// or dead reference on the way, or an index past the end of a list. Throws
/// PathError for the rest (a field that no such component has).
std::optional<Place> follow_segments_if_there(Place place,
                                              const std::vector<PathSegment>& segments);

/// A reference written as a path, for `set` of handle fields: the object or
/// component it names, or null for a dead handle. Throws PathError when the
/// path names something else.
engine::Value resolve_reference(engine::World& world, const std::string& path);

}  // namespace app
