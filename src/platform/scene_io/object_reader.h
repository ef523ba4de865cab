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
/// Template uses are expanded in place as scopes of their own, with the use's
/// changes (fields, added components and children, overrides of descendants)
/// applied to the copy. Field values are left for check_field_values.
class ObjectReader {
 public:
  ObjectReader(SceneTree& tree, ProblemList& problems, TemplateProvider& templates)
      : tree_(tree), problems_(problems), templates_(templates) {}

  /// Reads one object or template use written at `label` ("objects[2]",
  /// "children[0]") into `scope`, as a child of `parent` or as a root.
  void read(const nlohmann::json& json, std::size_t scope, std::optional<std::size_t> parent,
            const std::string& parent_where, const std::string& label, int depth = 0);

 private:
  /// Where a file writes something, for messages and references: the file's
  /// scope, the object path as that file writes it, and a key prefix
  /// ("overrides.#bucket." for an override, empty otherwise).
  struct Site {
    std::size_t scope = 0;
    std::string object;
    std::string prefix;
  };

  void read_use(const nlohmann::json& json, std::size_t scope, std::optional<std::size_t> parent,
                const std::string& parent_where, const std::string& label, int depth);
  std::optional<std::string> read_name(const nlohmann::json& json, std::size_t scope,
                                       const std::string& where);
  void read_placement(const nlohmann::json& json, const Site& site, std::size_t node);
  void read_id(const nlohmann::json& json, std::size_t scope, std::size_t node);
  /// The "tag" of an object or of a use's root.
  void read_tag(const nlohmann::json& json, std::size_t scope, const std::string& where,
                std::size_t node);
  void read_components(const nlohmann::json& json, std::size_t scope, std::size_t node);
  void read_component(const nlohmann::json& json, const Site& site, std::size_t node,
                      const std::string& label);
  /// A use's or an override's changes to `node`, whose path in the using
  /// file is `node_path`: placement, field values, added components and children.
  void read_changes(const nlohmann::json& json, const Site& site, std::size_t node,
                    const std::string& node_path, int depth);
  void read_field_values(const nlohmann::json& json, const Site& site, std::size_t node,
                         const std::string& node_path);
  void read_overrides(const nlohmann::json& json, const Site& site, std::size_t template_scope,
                      std::size_t root, int depth);
  /// False, with a problem, when `field` is private state of `type_name`.
  bool settable(const FieldInfo& field, const std::string& type_name, const Site& site,
                const std::string& key);
  /// Copies a checked template's tree in as one use by `using_scope`; returns its root.
  std::size_t graft(const SceneTree& template_tree, std::size_t using_scope);
  void link(std::size_t node, std::size_t scope, std::optional<std::size_t> parent);
  /// The path from `root` down to `target` ("/ControlPanel/Hoist"; empty for the root).
  std::string path_below(std::size_t root, std::size_t target) const;
  void problem(std::size_t scope, const std::string& object, const std::string& field,
               const std::string& message);

  SceneTree& tree_;
  ProblemList& problems_;
  TemplateProvider& templates_;
};

}  // namespace engine
