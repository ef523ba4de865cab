/*
 * Reads the list of scene names from a JSON file and checks it, adding what it finds to the
 * caller's problem list. A wrong shape gives up with an empty order, while unknown keys, unusable
 * names and repeats are reported and reading goes on.
 */
#include "platform/scene_io/build_order.h"

#include <unordered_set>

#include "platform/scene_io/content_paths.h"
#include "platform/scene_io/json_file.h"
#include "platform/scene_io/value_json.h"

namespace engine {

std::vector<std::string> read_build_order(const std::filesystem::path& file,
                                          const std::string& label, ProblemList& problems) {
  const auto document = read_json_file(file, label, problems);
  if (document == nullptr) {
    return {};
  }
  const nlohmann::json& top = *document;
  // The tests run in this order because looking up a missing key in a const JSON object is
  // undefined.
  if (!top.is_object() || !top.contains("scenes") || !top["scenes"].is_array()) {
    problems.add(label, "", "scenes",
                 "expected {\"scenes\": [\"Name\", ...]}, found " +
                     (top.is_object() && top.contains("scenes") ? describe_json(top["scenes"])
                                                                : describe_json(top)));
    return {};
  }
  for (auto it = top.begin(); it != top.end(); ++it) {
    if (it.key() != "scenes") {
      problems.add(label, "", it.key(), "unknown key \"" + it.key() + "\" (expected \"scenes\")");
    }
  }
  const nlohmann::json& scenes = top["scenes"];
  // Checked before the loop below, so that get<std::string>() cannot throw there and no
  // half-filled order is returned.
  for (const auto& entry : scenes) {
    if (!entry.is_string()) {
      problems.add(label, "", "scenes",
                   "expected scene names (strings), found " + describe_json(entry));
      return {};
    }
  }
  std::vector<std::string> order;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const std::string name = scenes[i].get<std::string>();
    const std::string where = "scenes[" + std::to_string(i) + "]";
    std::string error;
    if (!content_file(file.parent_path() / "scenes", name, false, error)) {
      problems.add(label, "", where,
                   describe_json(scenes[i]) + " cannot name a scene file: " + error);
    }
    if (!seen.insert(name).second) {
      problems.add(label, "", where, "scene " + describe_json(scenes[i]) + " is listed twice");
    }
    // Reached for repeats and bad names too: "A", "B", "A" gives three entries, and later scenes
    // keep their index.
    order.push_back(name);
  }
  return order;
}

}  // namespace engine
