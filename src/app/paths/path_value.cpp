/*
 * Resolves the path from scratch on each call and turns a PathError into no value; other
 * exceptions pass through.
 */
#include "app/paths/path_value.h"

#include "app/paths/path_resolver.h"
#include "platform/scene_io/value_json.h"

namespace app {

std::optional<nlohmann::json> current_value(engine::World& world, std::string_view path) {
  try {
    return engine::value_to_json(resolve_path(world, path).value);
  } catch (const PathError&) {
    return std::nullopt;
  }
}

}  // namespace app
