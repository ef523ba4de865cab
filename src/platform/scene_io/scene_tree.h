#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace engine {

struct ComponentType;
struct FieldInfo;
struct Value;

/// JSON values kept from a checked file; a deque, so that each keeps its place.
using KeptValues = std::deque<nlohmann::json>;

/// One field value as written in a file, with the registered field it sets.
struct FieldSpec {
  const FieldInfo* field = nullptr;
  // While its file is checked, points into the parsed document; afterwards
  // into the tree's kept values for a value with references, and null for
  // one already converted (`ready`).
  const nlohmann::json* value = nullptr;
  /// The naming space the value's references resolve in: the file that writes
  /// the value, which for an override is the using file, not the template.
  std::size_t scope = 0;
  /// Where that file writes the value, for messages: the object path
  /// ("/Canvas/Panel") and the field ("components[1] Button.onClick",
  /// "overrides.#panel.fields.Slider.value").
  std::string object;
  std::string where;
  /// The value converted once, when the file was checked, for a value with
  /// no references in it: every build of the file sets it as it is instead
  /// of reading the JSON again. Empty for a value with references, which
  /// name objects of the build being made.
  std::shared_ptr<const Value> ready;
};

/// One component entry of an object, with its registered type.
struct ComponentSpec {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldSpec> fields;
  /// "components[1] Button", for messages.
  std::string where;
};

/// One object of a file, template uses already expanded in place.
struct NodeSpec {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  std::optional<Vec3> position;
  /// Local Euler angles in degrees.
  std::optional<Vec3> rotation;
  std::optional<Vec3> scale;
  std::vector<std::size_t> children;
  /// The file whose references this node's fields use.
  std::size_t scope = 0;
  /// The object's path in that file ("/Canvas/Panel"), for messages.
  std::string where;

  /// The object's component entries, as read.
  const std::vector<ComponentSpec>& components() const {
    return components_ != nullptr ? *components_ : no_components();
  }
  /// The entries for a change (a component read or added, an override's
  /// value): a node that still shares its template's entries gets its own
  /// copy first, with each value's scope counted in this tree.
  std::vector<ComponentSpec>& changed_components();
  /// True while the entries are a template's, shared and unchanged by this
  /// tree: none of their values was written by this tree's own file.
  bool shares_template_components() const { return field_scope_offset_ != 0; }
  /// The naming space a value of this node resolves in, in this tree.
  std::size_t scope_of(const FieldSpec& field) const { return field.scope + field_scope_offset_; }
  /// Makes this node a use's copy of `source`, a node of a template tree whose
  /// scopes start at `scope_base` in this one: the component entries are
  /// shared, not copied, until a change.
  void share_components_of(const NodeSpec& source, std::size_t scope_base);

 private:
  static const std::vector<ComponentSpec>& no_components();

  // Shared by every use of a template (most uses change nothing on most of
  // its objects); null for an object with none.
  std::shared_ptr<std::vector<ComponentSpec>> components_;
  // Added to the scope of each shared value: the template's scopes counted
  // from where the use put them in this tree.
  std::size_t field_scope_offset_ = 0;
};

/// The names of one file's naming space, as its file writes them. Written
/// while that file is read and never after, so every use of a template
/// shares its template's, counted from where the use put the nodes.
struct ScopeNames {
  /// "scenes/Menu.json", for messages.
  std::string file;
  std::vector<std::size_t> roots;
  /// The roots' names as that file writes them (a template use may rename its root).
  std::vector<std::string> root_names;
  std::unordered_map<std::string, std::size_t> ids;
};

/// One file's naming space: a scene file, or one use of a template. References
/// written in a file resolve only against its own roots and ids.
struct ScopeSpec {
  /// Node numbers in `names` count from the start of the file's own tree;
  /// add `node_base` for this tree.
  std::shared_ptr<ScopeNames> names = std::make_shared<ScopeNames>();
  std::size_t node_base = 0;
  /// For one use of a template: the scope of the file that uses it (its root
  /// is the use's object). Empty for the file itself.
  std::optional<std::size_t> used_in;

  const std::string& file() const { return names->file; }
  std::size_t root_count() const { return names->roots.size(); }
  std::size_t root(std::size_t index) const { return names->roots[index] + node_base; }
  const std::string& root_name(std::size_t index) const { return names->root_names[index]; }
  /// The node with `id` in this tree, if the file gives one that id.
  std::optional<std::size_t> node_with_id(const std::string& id) const {
    const auto it = names->ids.find(id);
    return it == names->ids.end() ? std::nullopt : std::optional(it->second + node_base);
  }
};

/// A checked file: nodes in file order (parents before children) and the scopes
/// their references resolve in. Scope 0 is the file itself; its roots are the
/// tree's roots.
struct SceneTree {
  std::vector<NodeSpec> nodes;
  std::vector<ScopeSpec> scopes;
  /// The values that name objects, which each build reads again, kept out
  /// of their parsed files once those are checked (the rest of a file is not
  /// needed again and goes): this file's and those of the templates it uses.
  std::vector<std::shared_ptr<const KeptValues>> kept_values;
};

}  // namespace engine
