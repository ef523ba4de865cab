/*
 * Turns parsed scene JSON into the flat node list of a SceneTree, adding a problem for what is
 * wrong and reading on where it can. A plain object becomes one node and its children are read
 * recursively; an object with a "template" key instead gets a copy of that template's checked
 * tree, over which the use's own changes and then its overrides are laid. Nodes, parents and
 * scopes refer to each other by index, and parents are appended before their children. Field
 * values are not converted here: the specs point at them inside the JSON document, which therefore
 * has to outlive them.
 */
#include "platform/scene_io/object_reader.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/registry/registry.h"
#include "platform/scene_io/tree_references.h"
#include "platform/scene_io/value_json.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper nesting than any scene needs; it keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

using KeyList = std::span<const std::string_view>;
// "template" is missing from this list because an object that has it is handed to read_use before
// its keys are checked.
constexpr std::string_view kObjectKeys[] = {
    "name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"};
// There is no "components" or "children" here: a use takes those from its template and can only
// add to them, through "add_components" and "add_children".
constexpr std::string_view kUseKeys[] = {"template", "name",           "id",           "tag",
                                         "active",   "position",       "rotation",     "scale",
                                         "fields",   "add_components", "add_children", "overrides"};
// Without "name" and "id" here, an override cannot rename its target or give it another id, so the
// keys by which the template's objects are found stay as the template wrote them.
constexpr std::string_view kOverrideKeys[] = {"active", "position",       "rotation",     "scale",
                                              "fields", "add_components", "add_children", "tag"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

// One lookup for a key that is read when present: `contains` and then
// `operator[]` would look it up twice, for every key of every object.
const json* find_member(const json& object, const char* key) {
  const auto it = object.find(key);
  // The pointer leads into the document itself, not to a copy, so it lasts as long as the document
  // does.
  return it == object.end() ? nullptr : &*it;
}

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

// Builds the path shown in problems: "Menu" at the top gives "/Menu", and "Door" below that gives
// "/Menu/Door".
std::string child_where(const std::string& parent_where, const std::string& name) {
  return parent_where.empty() ? "/" + name : parent_where + "/" + name;
}

// Stands in for the path while an object has no usable name, by its place in the array:
// "children[2]" below "/Menu" gives "/Menu/children[2]".
std::string unnamed_where(const std::string& parent_where, const std::string& label) {
  return parent_where.empty() ? label : parent_where + "/" + label;
}

/// "Slider" or "RotatePos1A[1]": a type name and which of its components.
struct ComponentKey {
  std::string type;
  // Counts among the components of this type, not in the node's whole list. Empty when the key has
  // no brackets, which is accepted only if the node has a single component of the type.
  std::optional<std::size_t> index;
};

std::optional<ComponentKey> parse_component_key(const std::string& key) {
  const std::size_t open = key.find('[');
  if (open == std::string::npos) {
    return ComponentKey{key, std::nullopt};
  }
  // Needs a type name before the bracket, "]" as the last character and something between the two.
  // "Slider[1]" has open = 6 and size 9, and 8 > 8 is false, so it passes; "Slider[]" has size 8,
  // and 8 > 7 rejects it.
  if (open == 0 || key.back() != ']' || open + 2 > key.size() - 1) {
    return std::nullopt;
  }
  const std::string digits = key.substr(open + 1, key.size() - open - 2);
  // Four digits at most keep std::stoul from throwing on overflow, and the check above has ruled
  // out an empty string. A key such as "A[1][2]" fails here too, since its "digits" would be
  // "1][2".
  if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return ComponentKey{key.substr(0, open), static_cast<std::size_t>(std::stoul(digits))};
}

}  // namespace

// Files the problem under the file that the scope belongs to, so the scope must already be in
// tree_.scopes when this is called.
void ObjectReader::problem(std::size_t scope, const std::string& object, const std::string& field,
                           const std::string& message) {
  problems_.add(tree_.scopes[scope].file(), object, field, message);
}

// Reads one object and what is below it. Without a `parent` the object becomes a root of its
// scope. Nothing is appended until the name has been accepted, so an object without a good name is
// dropped together with its children, which are then not checked either.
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
  // The presence of the key decides, whatever its value: {"template": null} is still a template
  // use, and read_use reports the wrong type.
  if (j.contains("template")) {
    read_use(j, scope, parent, parent_where, label, depth);
    return;
  }
  const auto name = read_name(j, scope, unnamed_where(parent_where, label));
  if (!name) {
    return;
  }
  const std::string where = child_where(parent_where, *name);
  // An unknown key is reported but does not stop the read, so the other problems of the object
  // show up in the same pass.
  for (const auto& [key, unused] : j.items()) {
    if (!allowed(kObjectKeys, key)) {
      problem(scope, where, key,
              "unknown key \"" + key + "\" (an object has " + joined(kObjectKeys) + ")");
    }
  }
  // The node is addressed by this index from here on. Reading the children appends more nodes, and
  // an index stays right however far the list grows.
  const std::size_t node = tree_.nodes.size();
  tree_.nodes.push_back({});
  tree_.nodes[node].name = *name;
  tree_.nodes[node].scope = scope;
  tree_.nodes[node].where = where;
  // Comes after the name is set, because link copies the name into the scope's root names.
  link(node, scope, parent);
  if (const json* tag = find_member(j, "tag")) {
    if (tag->is_string()) {
      tree_.nodes[node].tag = tag->get<std::string>();
    } else {
      problem(scope, where, "tag", "expected a string, found " + describe_json(*tag));
    }
  }
  read_placement(j, {scope, where, ""}, node);
  read_id(j, scope, node);
  read_components(j, scope, node);
  if (const json* listed = find_member(j, "children")) {
    const json& children = *listed;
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
  const json* named = find_member(j, "name");
  if (named == nullptr) {
    problem(scope, where, "name", "an object needs a name");
    return std::nullopt;
  }
  const json& name = *named;
  // The type test has to come first, since get_ref throws on a value that is not a string. "/" is
  // refused because names are joined with it into paths.
  if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
      name.get_ref<const std::string&>().find('/') != std::string::npos) {
    problem(scope, where, "name",
            "expected a non-empty name without \"/\", found " + describe_json(name));
    return std::nullopt;
  }
  return name.get<std::string>();
}

// Serves plain objects, template uses and overrides alike. A key that is absent or has a bad value
// leaves the node as it was, so on a copied node the template's own value stands.
void ObjectReader::read_placement(const json& j, const Site& site, std::size_t node) {
  if (const json* active = find_member(j, "active")) {
    if (active->is_boolean()) {
      tree_.nodes[node].active = active->get<bool>();
    } else {
      problem(site.scope, site.object, site.prefix + "active",
              "expected a boolean, found " + describe_json(*active));
    }
  }
  static const TypeDesc vector_type{ValueKind::vec3, {}, {}};
  struct TransformKey {
    const char* key;
    std::optional<Vec3> NodeSpec::*member;
  };
  // Pairs each key with the member it fills, so that one loop and one error message serve all
  // three.
  static const TransformKey kTransform[] = {{"position", &NodeSpec::position},
                                            {"rotation", &NodeSpec::rotation},
                                            {"scale", &NodeSpec::scale}};
  const ReferenceResolver no_references;
  for (const auto& [key, member] : kTransform) {
    const json* given = find_member(j, key);
    if (given == nullptr) {
      continue;
    }
    try {
      // The dereference relies on a vec3 type yielding a Vec3; a value that does not fit has to
      // arrive as a ValueJsonError, in which case nothing is assigned.
      tree_.nodes[node].*member =
          *value_from_json(*given, vector_type, no_references).get_if<Vec3>();
    } catch (const ValueJsonError& e) {
      problem(site.scope, site.object, site.prefix + key, e.message());
    }
  }
}

void ObjectReader::read_id(const json& j, std::size_t scope, std::size_t node) {
  const json* given = find_member(j, "id");
  if (given == nullptr) {
    return;
  }
  const std::string where = tree_.nodes[node].where;
  const json& id = *given;
  // "#" and "/" are refused because override keys are written as "#id" or "/Root/Child", and an id
  // holding either would blur the two forms.
  if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
      id.get_ref<const std::string&>().find_first_of(":/#") != std::string::npos) {
    problem(scope, where, "id",
            "expected a non-empty id without \":\", \"/\" or \"#\", found " + describe_json(id));
    return;
  }
  // Only the file being read adds ids, to its own scope (numbered from 0).
  const auto [it, added] = tree_.scopes[scope].names->ids.emplace(id.get<std::string>(), node);
  // emplace leaves an existing entry alone, so the first object keeps the id, and `it` leads to
  // that object for the message.
  if (!added) {
    problem(
        scope, where, "id",
        "duplicate id " + describe_json(id) + " (also on " + tree_.nodes[it->second].where + ")");
  }
}

void ObjectReader::read_components(const json& j, std::size_t scope, std::size_t node) {
  const json* listed = find_member(j, "components");
  if (listed == nullptr) {
    return;
  }
  const json& components = *listed;
  if (!components.is_array()) {
    problem(scope, tree_.nodes[node].where, "components",
            "expected an array of components, found " + describe_json(components));
    return;
  }
  const Site site{scope, tree_.nodes[node].where, ""};
  for (std::size_t i = 0; i < components.size(); ++i) {
    read_component(components[i], site, node, "components[" + std::to_string(i) + "]");
  }
}

// Reads one entry of "components" or "add_components". Without a known type that can be created,
// nothing is added; after that point a bad "enabled" or field is reported and left out, and the
// component is still added with the rest.
void ObjectReader::read_component(const json& j, const Site& site, std::size_t node,
                                  const std::string& label) {
  const std::size_t scope = site.scope;
  const std::string& where = site.object;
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
  const json* typed = find_member(j, "type");
  if (typed == nullptr || !typed->is_string()) {
    problem(scope, where, label + ".type",
            "expected a component type name, found " +
                (typed != nullptr ? describe_json(*typed) : std::string("nothing")));
    return;
  }
  const std::string& type_name = typed->get_ref<const std::string&>();
  const ComponentType* type = registry().find(type_name);
  if (type == nullptr) {
    problem(scope, where, label + ".type", "unknown component type " + describe_json(*typed));
    return;
  }
  if (!type->create) {
    problem(scope, where, label + ".type", type_name + " cannot be created from a file");
    return;
  }
  ComponentSpec spec;
  spec.type = type;
  // Names the component in later messages by place and type: "components[0]" and "Slider" give
  // "components[0] Slider", and a field "speed" is then reported as "components[0] Slider.speed".
  spec.where = label + " " + type_name;
  if (const json* enabled = find_member(j, "enabled")) {
    if (enabled->is_boolean()) {
      spec.enabled = enabled->get<bool>();
    } else {
      problem(scope, where, spec.where + ".enabled",
              "expected a boolean, found " + describe_json(*enabled));
    }
  }
  if (const json* listed = find_member(j, "fields")) {
    const json& fields = *listed;
    if (!fields.is_object()) {
      problem(scope, where, spec.where + ".fields",
              "expected an object of field values, found " + describe_json(fields));
    } else {
      const Site field_site{scope, where, ""};
      spec.fields.reserve(fields.size());
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string key = spec.where + "." + it.key();
        const FieldInfo* field = type->find_field(it.key());
        if (field == nullptr) {
          problem(scope, where, key, type_name + " has no field \"" + it.key() + "\"");
          continue;
        }
        if (!settable(*field, type_name, field_site, key)) {
          continue;
        }
        spec.fields.push_back({field, &*it, scope, where, std::move(key), nullptr});
      }
    }
  }
  // Goes through changed_components because, for "add_components" on a copied node, the list may
  // still be shared with the template and must not be changed there.
  tree_.nodes[node].changed_components().push_back(std::move(spec));
}

bool ObjectReader::settable(const FieldInfo& field, const std::string& type_name, const Site& site,
                            const std::string& key) {
  if (!field.read_only) {
    return true;
  }
  problem(site.scope, site.object, key,
          "\"" + field.name + "\" is private state of " + type_name +
              " and cannot be set from a scene");
  return false;
}

// Places a template as one object of the using file. The order is: settle the name, find the
// template, copy it in, link it, then apply the changes. A use that fails before the copy leaves
// the tree untouched.
void ObjectReader::read_use(const json& j, std::size_t scope, std::optional<std::size_t> parent,
                            const std::string& parent_where, const std::string& label, int depth) {
  std::optional<std::string> rename;
  // A name is optional here, unlike on a plain object, but a bad one drops the whole use rather
  // than falling back to the template's name.
  if (j.contains("name")) {
    rename = read_name(j, scope, unnamed_where(parent_where, label));
    if (!rename) {
      return;
    }
  }
  // operator[] on a const object needs the key to exist, so this method may be called only after
  // the check for "template" made in read.
  const json& path = j["template"];
  std::shared_ptr<const CheckedFile> found;
  std::string error;
  if (!path.is_string()) {
    error = "expected a template path, found " + describe_json(path);
  } else {
    found = templates_.find_template(path.get_ref<const std::string&>(), error);
  }
  // A use stands for exactly one object, so a template with no root or with several cannot be
  // used. The earlier tests also guard front() against a missing file or an empty scope list.
  const bool usable = found != nullptr && found->ok() && found->tree.scopes.size() > 0 &&
                      found->tree.scopes.front().root_count() == 1;
  std::string where = unnamed_where(parent_where, label);
  if (rename) {
    where = child_where(parent_where, *rename);
  } else if (usable) {
    where = child_where(parent_where, found->tree.nodes[found->tree.scopes.front().root(0)].name);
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
  // Taken before graft, which appends the template's scopes from this number on. With one scope in
  // the tree it is 1, and that becomes the template's own scope, in which the override keys are
  // looked up.
  const std::size_t template_scope = tree_.scopes.size();
  const std::size_t root = graft(found->tree, scope);
  // This reference is used only up to link. The changes below work by index again, since
  // "add_children" can append nodes.
  NodeSpec& spec = tree_.nodes[root];
  if (rename) {
    spec.name = *rename;
  }
  spec.where = where;
  link(root, scope, parent);
  // The id goes into the using file's scope, not the template's, so two uses of one template can
  // carry different ids.
  read_id(j, scope, root);
  const Site site{scope, where, ""};
  // Applied before the overrides, so where both set the same thing on the root, the override wins.
  read_changes(j, site, root, where, depth);
  if (const json* overrides = find_member(j, "overrides")) {
    read_overrides(*overrides, site, template_scope, root, depth);
  }
}

// Applies the keys that a template use and an override have in common. site.prefix keeps their
// messages apart: "position" for a use, "overrides.#door.position" for an override.
void ObjectReader::read_changes(const json& j, const Site& site, std::size_t node,
                                const std::string& node_path, int depth) {
  if (const json* tag = find_member(j, "tag")) {
    if (tag->is_string()) {
      tree_.nodes[node].tag = tag->get<std::string>();
    } else {
      problem(site.scope, site.object, site.prefix + "tag",
              "expected a string, found " + describe_json(*tag));
    }
  }
  read_placement(j, site, node);
  // Done before "add_components", so the type names and indexes in "fields" refer to the
  // components the node had before this set of changes.
  if (const json* fields = find_member(j, "fields")) {
    read_field_values(*fields, site, node, node_path);
  }
  if (const json* listed = find_member(j, "add_components")) {
    const json& added = *listed;
    if (!added.is_array()) {
      problem(site.scope, site.object, site.prefix + "add_components",
              "expected an array of components, found " + describe_json(added));
    } else {
      for (std::size_t i = 0; i < added.size(); ++i) {
        read_component(added[i], site, node,
                       site.prefix + "add_components[" + std::to_string(i) + "]");
      }
    }
  }
  if (const json* listed = find_member(j, "add_children")) {
    const json& added = *listed;
    if (!added.is_array()) {
      problem(site.scope, site.object, site.prefix + "add_children",
              "expected an array of objects, found " + describe_json(added));
    } else {
      // Added children belong to the using file: its names, ids and references.
      for (std::size_t i = 0; i < added.size(); ++i) {
        read(added[i], site.scope, node, node_path, "add_children[" + std::to_string(i) + "]",
             depth + 1);
      }
    }
  }
}

void ObjectReader::read_field_values(const json& j, const Site& site, std::size_t node,
                                     const std::string& node_path) {
  const std::string label = site.prefix + "fields";
  if (!j.is_object()) {
    problem(
        site.scope, site.object, label,
        "expected {\"ComponentType\": {\"field\": value, ...}, ...}, found " + describe_json(j));
    return;
  }
  for (auto entry = j.begin(); entry != j.end(); ++entry) {
    // Read afresh for each entry: a change below may give the node its own copy.
    const std::vector<ComponentSpec>& components = tree_.nodes[node].components();
    const std::string component_label = label + "." + entry.key();
    const auto key = parse_component_key(entry.key());
    if (!key) {
      problem(site.scope, site.object, component_label,
              "expected a component type name, optionally with an index (\"Slider\", "
              "\"Slider[1]\"), found " +
                  describe_json(entry.key()));
      continue;
    }
    // Positions in the node's list of the components of the wanted type. With Slider, Button,
    // Slider, the type Slider gives {0, 2}, so "Slider[1]" picks the component at 2.
    std::vector<std::size_t> matching;
    std::string present;
    for (std::size_t c = 0; c < components.size(); ++c) {
      present += (present.empty() ? "" : ", ") + components[c].type->name;
      if (components[c].type->name == key->type) {
        matching.push_back(c);
      }
    }
    if (matching.empty()) {
      problem(site.scope, site.object, component_label,
              node_path + " has no " + key->type + " component (" +
                  (present.empty() ? "it has none" : "it has " + present) + ")");
      continue;
    }
    // A bare type name must not pick one of several silently, so the message spells out the
    // indexes that would work.
    if (!key->index && matching.size() > 1) {
      problem(site.scope, site.object, component_label,
              node_path + " has " + std::to_string(matching.size()) + " " + key->type +
                  " components; say which, from \"" + key->type + "[0]\" to \"" + key->type + "[" +
                  std::to_string(matching.size() - 1) + "]\"");
      continue;
    }
    if (key->index && *key->index >= matching.size()) {
      problem(site.scope, site.object, component_label,
              node_path + " has " + std::to_string(matching.size()) + " " + key->type +
                  " component" + (matching.size() == 1 ? "" : "s") + ", so there is no " +
                  entry.key());
      continue;
    }
    if (!entry->is_object()) {
      problem(site.scope, site.object, component_label,
              "expected an object of field values, found " + describe_json(*entry));
      continue;
    }
    // `matching` was filled from the list as it was before this call, so this relies on the node's
    // own copy keeping the same order. It is not empty here, which makes index 0 valid for a bare
    // type name.
    ComponentSpec& component =
        tree_.nodes[node].changed_components()[matching[key->index.value_or(0)]];
    for (auto it = entry->begin(); it != entry->end(); ++it) {
      const std::string field_label = component_label + "." + it.key();
      const FieldInfo* field = component.type->find_field(it.key());
      if (field == nullptr) {
        problem(site.scope, site.object, field_label,
                component.type->name + " has no field \"" + it.key() + "\"");
        continue;
      }
      if (!settable(*field, component.type->name, site, field_label)) {
        continue;
      }
      // Carries the scope of the file that wrote the value, not that of the copied node.
      FieldSpec value{field, &*it, site.scope, site.object, field_label, nullptr};
      // An override replaces the template's own value, so the field is set once.
      const auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                     [&](const FieldSpec& f) { return f.field == field; });
      if (same != component.fields.end()) {
        *same = std::move(value);
      } else {
        // Values are set in name order, as a file's own are, so that an
        // override behaves as if the template had written it.
        const auto later =
            std::find_if(component.fields.begin(), component.fields.end(),
                         [&](const FieldSpec& f) { return f.field->name > field->name; });
        // Inserting before the first larger name keeps the list sorted: "min" added to "max",
        // "step" lands between them. If no name is larger, `later` is the end and the value is
        // appended.
        component.fields.insert(later, std::move(value));
      }
    }
  }
}

// Applies each entry to the object its key names inside the copied template. A key that finds
// nothing or a value of the wrong kind is reported and skipped, and the other entries still apply.
void ObjectReader::read_overrides(const json& j, const Site& site, std::size_t template_scope,
                                  std::size_t root, int depth) {
  if (!j.is_object()) {
    problem(site.scope, site.object, "overrides",
            "expected {\"#id\": {...}, \"/Root/Child\": {...}}, found " + describe_json(j));
    return;
  }
  for (auto entry = j.begin(); entry != j.end(); ++entry) {
    const Site target_site{site.scope, site.object, "overrides." + entry.key() + "."};
    const std::string label = "overrides." + entry.key();
    std::size_t target = 0;
    try {
      // The key names an object in the template's own terms, as its file writes it.
      target = find_in_scope(tree_, template_scope, entry.key());
    } catch (const ValueJsonError& e) {
      problem(site.scope, site.object, label, e.message());
      continue;
    }
    if (!entry->is_object()) {
      problem(site.scope, site.object, label,
              "expected an object of changes (" + joined(kOverrideKeys) + "), found " +
                  describe_json(*entry));
      continue;
    }
    for (const auto& [key, unused] : entry->items()) {
      if (!allowed(kOverrideKeys, key)) {
        problem(site.scope, site.object, target_site.prefix + key,
                "unknown key \"" + key + "\" (an override has " + joined(kOverrideKeys) + ")");
      }
    }
    // The target's path is given as the using file sees it, with the use's own path in front:
    // "/Menu" and "/Panel/Door" give "/Menu/Panel/Door". For the root itself nothing is added.
    read_changes(*entry, target_site, target, site.object + path_below(root, target), depth);
  }
}

// Searches depth first for `target` and builds its path on the way back, without the name of
// `root`. With root 5, children 6 and 9 and target 8, it looks below 6 and passes over 9.
std::string ObjectReader::path_below(std::size_t root, std::size_t target) const {
  if (root == target) {
    return {};
  }
  for (std::size_t child : tree_.nodes[root].children) {
    if (child == target) {
      return "/" + tree_.nodes[child].name;
    }
    // Nodes come in file order, parents first: a descendant has a larger index.
    if (child < target) {
      // Empty can only mean "not below this child" here, because child < target rules out that the
      // two are the same.
      std::string below = path_below(child, target);
      if (!below.empty()) {
        return "/" + tree_.nodes[child].name + below;
      }
    }
  }
  return {};
}

// Appends a copy of a whole template and returns the index of its root. Indexes shift by what the
// tree already holds: with 3 nodes and 1 scope present, the template's node 0 becomes 3, its child
// 1 becomes 4 and its scope 0 becomes 1. The source needs a first scope with a root, which
// read_use has checked.
std::size_t ObjectReader::graft(const SceneTree& source, std::size_t using_scope) {
  const std::size_t node_base = tree_.nodes.size();
  const std::size_t scope_base = tree_.scopes.size();
  // A scope that already says where it was used comes from a template inside this template, and
  // that number shifts along. The template's own scope has none yet and gets the using file's.
  for (const ScopeSpec& scope : source.scopes) {
    // The names are shared, not copied: only their numbering moves.
    tree_.scopes.push_back(ScopeSpec{
        scope.names, scope.node_base + node_base,
        scope.used_in ? std::optional(*scope.used_in + scope_base) : std::optional(using_scope)});
  }
  for (const NodeSpec& node : source.nodes) {
    NodeSpec copy = node;
    copy.scope += scope_base;
    for (auto& child : copy.children) {
      child += node_base;
    }
    // Component data is shared with the source rather than copied; scope_base goes along because
    // the field specs in it hold scope numbers as well.
    copy.share_components_of(node, scope_base);
    tree_.nodes.push_back(std::move(copy));
  }
  tree_.kept_values.insert(tree_.kept_values.end(), source.kept_values.begin(),
                           source.kept_values.end());
  return source.scopes.front().root(0) + node_base;
}

// Attaches a node to its parent, or lists it as a root of its scope. Order of calls is order of
// children. For a root the name is copied now, so it must be final before this is called.
void ObjectReader::link(std::size_t node, std::size_t scope, std::optional<std::size_t> parent) {
  if (parent) {
    tree_.nodes[*parent].children.push_back(node);
  } else {
    ScopeNames& names = *tree_.scopes[scope].names;
    names.roots.push_back(node);
    names.root_names.push_back(tree_.nodes[node].name);
  }
}

}  // namespace engine
