#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene_io/checked_file.h"
#include "platform/scene_io/problem_list.h"
#include "platform/scene_io/scene_tree.h"

namespace engine {

/// Reads the objects of a file into a tree, checking their layout: keys,
/// names, tags, flags, transforms, component types, field names and ids.
/// Template uses are expanded in place as scopes of their own. Field values
/// are left for check_field_values.
class ObjectReader {
 public:
  ObjectReader(SceneTree& tree, ProblemList& problems, TemplateProvider& templates)
      : tree_(tree), problems_(problems), templates_(templates) {}

  /// Reads one object or template use written at `label` ("objects[2]",
  /// "children[0]") into `scope`, as a child of `parent` or as a root.
  void read(const nlohmann::json& json, std::size_t scope, std::optional<std::size_t> parent,
            const std::string& parent_where, const std::string& label, int depth = 0);

 private:
  void read_use(const nlohmann::json& json, std::size_t scope, std::optional<std::size_t> parent,
                const std::string& parent_where, const std::string& label);
  std::optional<std::string> read_name(const nlohmann::json& json, std::size_t scope,
                                       const std::string& where);
  void read_placement(const nlohmann::json& json, std::size_t scope, std::size_t node);
  void read_id(const nlohmann::json& json, std::size_t scope, std::size_t node);
  void read_components(const nlohmann::json& json, std::size_t scope, std::size_t node);
  void read_component(const nlohmann::json& json, std::size_t scope, std::size_t node,
                      const std::string& label);
  std::size_t graft(const SceneTree& template_tree);
  void link(std::size_t node, std::size_t scope, std::optional<std::size_t> parent);
  void problem(std::size_t scope, const std::string& object, const std::string& field,
               const std::string& message);

  SceneTree& tree_;
  ProblemList& problems_;
  TemplateProvider& templates_;
};

}  // namespace engine
