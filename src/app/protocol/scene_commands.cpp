/*
 * Loads scenes and reports which are loaded. Both loading commands end in the same helper: one
 * takes the first name in the build order, the other a name or a build index that it checks
 * against that order first. Failures leave as CommandError, so an answer naming a scene means its
 * load reported success.
 */
#include "app/protocol/command_table.h"

#include "app/echoed_text.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

nlohmann::json load_scene(Session& session, const std::string& name) {
  if (!session.world.scenes().load_now(name)) {
    throw CommandError("scene \"" + echoed(name) + "\" did not load (see the log)");
  }
  return {{"scene", name}};
}

nlohmann::json boot(Session& session, const Request&) {
  // An empty build order has no name at index 0, which gets its own message instead of a failed
  // load.
  const auto first = session.world.scenes().name_at(0);
  if (!first) {
    throw CommandError("the build order is empty");
  }
  return load_scene(session, *first);
}

nlohmann::json load(Session& session, const Request& request) {
  const auto& scenes = session.world.scenes();
  const nlohmann::json& wanted = request.required("scene");
  if (wanted.is_string()) {
    const std::string name = wanted.get<std::string>();
    // Checked here so that a misspelt name is told apart from a listed scene that fails to load.
    if (!scenes.build_index_of(name)) {
      throw CommandError("scene \"" + echoed(name) + "\" is not in the build order");
    }
    return load_scene(session, name);
  }
  if (!wanted.is_number()) {
    throw CommandError("\"scene\" must be a scene name or a build index");
  }
  const std::int64_t index = request.integer("scene");
  // The range is tested on the 64-bit value before it is narrowed to int; otherwise 4294967296
  // could be cut down to 0 and load the first scene.
  const auto name = index >= 0 && index < scenes.build_count()
                        ? scenes.name_at(static_cast<int>(index))
                        : std::nullopt;
  if (!name) {
    throw CommandError("build index " + std::to_string(index) + " is out of range (" +
                       std::to_string(scenes.build_count()) + " scenes)");
  }
  return load_scene(session, *name);
}

nlohmann::json scene(Session& session, const Request&) {
  const auto& scenes = session.world.scenes();
  nlohmann::json answer;
  const engine::Scene* active = scenes.active_scene();
  // Without an active scene both fields are still present, as null.
  answer["active"] = active != nullptr ? nlohmann::json(active->name()) : nlohmann::json();
  answer["index"] = active != nullptr ? nlohmann::json(active->build_index()) : nlohmann::json();
  answer["loaded"] = nlohmann::json::array();
  for (const engine::Scene* loaded : scenes.loaded_scenes()) {
    answer["loaded"].push_back(loaded->name());
  }
  const auto& pending = scenes.pending_background_load();
  // "loading" is null unless a background load is pending.
  answer["loading"] = pending == nullptr
                          ? nlohmann::json()
                          : nlohmann::json{{"name", pending->scene_name()},
                                           {"progress", engine::value_to_json(pending->progress())},
                                           {"allowed", pending->activation_allowed()}};
  return answer;
}

}  // namespace

void add_scene_commands(CommandTable& table) {
  table.add("boot", boot);
  table.add("load", load);
  table.add("scene", scene);
}

}  // namespace app
