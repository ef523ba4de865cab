#pragma once

#include <string_view>

namespace render {

/// Whether the renderer has a look of its own for the material `name`; any
/// other name is drawn magenta. Reads the same table the renderer draws from,
/// without a GL context, so a content check can ask it.
bool is_known_material(std::string_view name);

}  // namespace render
