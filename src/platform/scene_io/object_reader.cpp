#include "platform/scene_io/object_reader.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/registry.h"
#include "platform/scene_io/value_json.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper nesting than any scene needs; it keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

using KeyList = std::span<const std::string_view>;
constexpr std::string_view kObjectKeys[] = {
    "name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::string_view kUseKeys[] = {"template", "name",     "id",   "active",
                                         "position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

std::string joined(KeyList keys) {
  std::string out;
  for (std::string_view key : keys) {
    out += out.empty() ? "" : ", ";
    out += key;
  }
  return out;
}

bool allowed(KeyList keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string child_where(const std::string& parent_where, const std::string& name) {
  return parent_where.empty() ? "/" + name : parent_where + "/" + name;
}

std::string unnamed_where(const std::string& parent_where, const std::string& label) {
  return parent_where.empty() ? label : parent_where + "/" + label;
}

}  // namespace

void ObjectReader::problem(std::size_t scope, const std::string& object, const std::string& field,
                           const std::string& message) {
  problems_.add(tree_.scopes[scope].file, object, field, message);
}

void ObjectReader::read(const json& j, std::size_t scope, std::optional<std::size_t> parent,
                        const std::string& parent_where, const std::string& label, int depth) {
  if (depth > kMaxDepth) {
    problem(scope, unnamed_where(parent_where, label), "",
            "objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return;
  }
  if (!j.is_object()) {
    problem(scope, unnamed_where(parent_where, label), "",
            "expected an object {\"name\", ...}, found " + describe_json(j));
    return;
  }
  if (j.contains("template")) {
    read_use(j, scope, parent, parent_where, label);
    return;
  }
  const auto name = read_name(j, scope, unnamed_where(parent_where, label));
  if (!name) {
    return;
  }
  const std::string where = child_where(parent_where, *name);
  for (const auto& [key, unused] : j.items()) {
    if (!allowed(kObjectKeys, key)) {
      problem(scope, where, key,
              "unknown key \"" + key + "\" (an object has " + joined(kObjectKeys) + ")");
    }
  }
  const std::size_t node = tree_.nodes.size();
  tree_.nodes.push_back({});
  tree_.nodes[node].name = *name;
  tree_.nodes[node].scope = scope;
  tree_.nodes[node].where = where;
  link(node, scope, parent);
  if (j.contains("tag")) {
    if (j["tag"].is_string()) {
      tree_.nodes[node].tag = j["tag"].get<std::string>();
    } else {
      problem(scope, where, "tag", "expected a string, found " + describe_json(j["tag"]));
    }
  }
  read_placement(j, scope, node);
  read_id(j, scope, node);
  read_components(j, scope, node);
  if (j.contains("children")) {
    const json& children = j["children"];
    if (!children.is_array()) {
      problem(scope, where, "children",
              "expected an array of objects, found " + describe_json(children));
      return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      read(children[i], scope, node, where, "children[" + std::to_string(i) + "]", depth + 1);
    }
  }
}

std::optional<std::string> ObjectReader::read_name(const json& j, std::size_t scope,
                                                   const std::string& where) {
  if (!j.contains("name")) {
    problem(scope, where, "name", "an object needs a name");
    return std::nullopt;
  }
  const json& name = j["name"];
  if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
      name.get_ref<const std::string&>().find('/') != std::string::npos) {
    problem(scope, where, "name",
            "expected a non-empty name without \"/\", found " + describe_json(name));
    return std::nullopt;
  }
  return name.get<std::string>();
}

void ObjectReader::read_placement(const json& j, std::size_t scope, std::size_t node) {
  const std::string where = tree_.nodes[node].where;
  if (j.contains("active")) {
    if (j["active"].is_boolean()) {
      tree_.nodes[node].active = j["active"].get<bool>();
    } else {
      problem(scope, where, "active", "expected a boolean, found " + describe_json(j["active"]));
    }
  }
  static const TypeDesc vector_type{ValueKind::vec3, {}, {}};
  struct TransformKey {
    const char* key;
    std::optional<Vec3> NodeSpec::*member;
  };
  static const TransformKey kTransform[] = {{"position", &NodeSpec::position},
                                            {"rotation", &NodeSpec::rotation},
                                            {"scale", &NodeSpec::scale}};
  const ReferenceResolver no_references;
  for (const auto& [key, member] : kTransform) {
    if (!j.contains(key)) {
      continue;
    }
    try {
      tree_.nodes[node].*member =
          *value_from_json(j[key], vector_type, no_references).get_if<Vec3>();
    } catch (const ValueJsonError& e) {
      problem(scope, where, key, e.message());
    }
  }
}

void ObjectReader::read_id(const json& j, std::size_t scope, std::size_t node) {
  if (!j.contains("id")) {
    return;
  }
  const std::string where = tree_.nodes[node].where;
  const json& id = j["id"];
  if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
      id.get_ref<const std::string&>().find_first_of(":/#") != std::string::npos) {
    problem(scope, where, "id",
            "expected a non-empty id without \":\", \"/\" or \"#\", found " + describe_json(id));
    return;
  }
  const auto [it, added] = tree_.scopes[scope].ids.emplace(id.get<std::string>(), node);
  if (!added) {
    problem(
        scope, where, "id",
        "duplicate id " + describe_json(id) + " (also on " + tree_.nodes[it->second].where + ")");
  }
}

void ObjectReader::read_components(const json& j, std::size_t scope, std::size_t node) {
  if (!j.contains("components")) {
    return;
  }
  const json& components = j["components"];
  if (!components.is_array()) {
    problem(scope, tree_.nodes[node].where, "components",
            "expected an array of components, found " + describe_json(components));
    return;
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    read_component(components[i], scope, node, "components[" + std::to_string(i) + "]");
  }
}

void ObjectReader::read_component(const json& j, std::size_t scope, std::size_t node,
                                  const std::string& label) {
  const std::string where = tree_.nodes[node].where;
  if (!j.is_object()) {
    problem(scope, where, label,
            "expected a component {\"type\", \"enabled\", \"fields\"}, found " + describe_json(j));
    return;
  }
  for (const auto& [key, unused] : j.items()) {
    if (!allowed(kComponentKeys, key)) {
      problem(scope, where, label + "." + key,
              "unknown key \"" + key + "\" (a component has " + joined(kComponentKeys) + ")");
    }
  }
  if (!j.contains("type") || !j["type"].is_string()) {
    problem(scope, where, label + ".type",
            "expected a component type name, found " +
                (j.contains("type") ? describe_json(j["type"]) : std::string("nothing")));
    return;
  }
  const std::string& type_name = j["type"].get_ref<const std::string&>();
  const ComponentType* type = registry().find(type_name);
  if (type == nullptr) {
    problem(scope, where, label + ".type", "unknown component type " + describe_json(j["type"]));
    return;
  }
  if (!type->create) {
    problem(scope, where, label + ".type", type_name + " cannot be created from a file");
    return;
  }
  ComponentSpec spec;
  spec.type = type;
  spec.where = label + " " + type_name;
  if (j.contains("enabled")) {
    if (j["enabled"].is_boolean()) {
      spec.enabled = j["enabled"].get<bool>();
    } else {
      problem(scope, where, spec.where + ".enabled",
              "expected a boolean, found " + describe_json(j["enabled"]));
    }
  }
  if (j.contains("fields")) {
    const json& fields = j["fields"];
    if (!fields.is_object()) {
      problem(scope, where, spec.where + ".fields",
              "expected an object of field values, found " + describe_json(fields));
    } else {
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type->find_field(it.key());
        if (field == nullptr) {
          problem(scope, where, spec.where + "." + it.key(),
                  type_name + " has no field \"" + it.key() + "\"");
          continue;
        }
        spec.fields.push_back({field, &*it});
      }
    }
  }
  tree_.nodes[node].components.push_back(std::move(spec));
}

void ObjectReader::read_use(const json& j, std::size_t scope, std::optional<std::size_t> parent,
                            const std::string& parent_where, const std::string& label) {
  std::optional<std::string> rename;
  if (j.contains("name")) {
    rename = read_name(j, scope, unnamed_where(parent_where, label));
    if (!rename) {
      return;
    }
  }
  const json& path = j["template"];
  std::shared_ptr<const CheckedFile> found;
  std::string error;
  if (!path.is_string()) {
    error = "expected a template path, found " + describe_json(path);
  } else {
    found = templates_.find_template(path.get_ref<const std::string&>(), error);
  }
  const bool usable = found != nullptr && found->ok() && found->tree.scopes.size() > 0 &&
                      found->tree.scopes.front().roots.size() == 1;
  std::string where = unnamed_where(parent_where, label);
  if (rename) {
    where = child_where(parent_where, *rename);
  } else if (usable) {
    where =
        child_where(parent_where, found->tree.nodes[found->tree.scopes.front().roots.front()].name);
  }
  for (const auto& [key, unused] : j.items()) {
    if (!allowed(kUseKeys, key)) {
      problem(scope, where, key,
              "unknown key \"" + key + "\" (a template use has " + joined(kUseKeys) + ")");
    }
  }
  if (found == nullptr) {
    problem(scope, where, "template", error);
    return;
  }
  if (!usable) {
    problems_.add_all(found->problems);
    problem(scope, where, "template",
            "template " + describe_json(path) + " has problems (listed above)");
    return;
  }
  const std::size_t root = graft(found->tree);
  NodeSpec& spec = tree_.nodes[root];
  if (rename) {
    spec.name = *rename;
  }
  spec.where = where;
  link(root, scope, parent);
  read_placement(j, scope, root);
  read_id(j, scope, root);
}

std::size_t ObjectReader::graft(const SceneTree& source) {
  const std::size_t node_base = tree_.nodes.size();
  const std::size_t scope_base = tree_.scopes.size();
  for (const ScopeSpec& scope : source.scopes) {
    ScopeSpec copy = scope;
    for (auto& root : copy.roots) {
      root += node_base;
    }
    for (auto& [id, node] : copy.ids) {
      node += node_base;
    }
    tree_.scopes.push_back(std::move(copy));
  }
  for (const NodeSpec& node : source.nodes) {
    NodeSpec copy = node;
    copy.scope += scope_base;
    for (auto& child : copy.children) {
      child += node_base;
    }
    tree_.nodes.push_back(std::move(copy));
  }
  tree_.documents.insert(tree_.documents.end(), source.documents.begin(), source.documents.end());
  return node_base + source.scopes.front().roots.front();
}

void ObjectReader::link(std::size_t node, std::size_t scope, std::optional<std::size_t> parent) {
  if (parent) {
    tree_.nodes[*parent].children.push_back(node);
  } else {
    tree_.scopes[scope].roots.push_back(node);
    tree_.scopes[scope].root_names.push_back(tree_.nodes[node].name);
  }
}

}  // namespace engine
