#pragma once

#include <string>
#include <string_view>

#include "app/paths/path_place.h"

namespace engine {
class World;
}

namespace app {

/// Resolves a protocol path (`Type`, `Type#k`, `Type::name`, `/Root/Child`,
/// `/Root/Child:Type`, globals; then `.field`, `[i]`, `.length`) to what it
/// names now. Throws PathError naming the path and the part that failed.
Place resolve_path(engine::World& world, std::string_view path);

/// A reference written as a path, for `set` of handle fields: the object or
/// component it names, or null for a dead handle. Throws PathError when the
/// path names something else.
engine::Value resolve_reference(engine::World& world, const std::string& path);

}  // namespace app
