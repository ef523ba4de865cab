/*
 * Resolves reference text against a SceneTree. A path is followed from the roots of a scope, while
 * an id is looked up in the scope's table and may lead on into the scope of a template use.
 * resolve_in_tree splits off an optional ":Type", finds the object and then chooses a component
 * through the caller's test, so the search itself never needs a built component. find_in_scope
 * does the object half alone.
 */
#include "platform/scene_io/tree_references.h"

#include <string>

#include "platform/core/registry/registry.h"
#include "platform/scene_io/value_json.h"

namespace engine {

namespace {

// The place is left empty because only the reference text is known here; whoever reads the
// surrounding JSON value adds the place.
[[noreturn]] void fail(std::string message) {
  throw ValueJsonError({}, std::move(message));
}

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::optional<std::size_t> child_named(const SceneTree& tree, std::size_t node,
                                       std::string_view name) {
  for (std::size_t child : tree.nodes[node].children) {
    if (tree.nodes[child].name == name) {
      return child;
    }
  }
  return std::nullopt;
}

// Follows "/Root/Child/Leaf". Like a scene's own lookup, every root of that name
// is tried; below the root the first child of each name is taken.
std::size_t find_path(const SceneTree& tree, const ScopeSpec& scope, std::string_view path) {
  std::vector<std::string_view> parts;
  std::string_view rest = path.substr(1);
  // Splits "/A/B" into "A" and "B". A doubled or trailing slash, as in "/A//B" or "/A/", leaves an
  // empty name and fails before any lookup.
  while (true) {
    const std::size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    if (parts.back().empty()) {
      fail("the path " + in_quotes(path) + " has an empty name in it");
    }
    if (slash == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(slash + 1);
  }
  bool root_found = false;
  std::string missing;
  for (std::size_t r = 0; r < scope.root_count(); ++r) {
    // Compares the name as the scope's file writes it, not the node's current name: when a use
    // renames its root, the template's own paths still find it.
    if (scope.root_name(r) != parts[0]) {
      continue;
    }
    root_found = true;
    std::size_t node = scope.root(r);
    std::string reached = "/" + std::string(parts[0]);
    bool complete = true;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const auto next = child_named(tree, node, parts[i]);
      if (!next) {
        // When several roots have the name, the message tells where the last one tried came to an
        // end.
        missing = reached + " has no child " + in_quotes(parts[i]);
        complete = false;
        break;
      }
      node = *next;
      reached += "/" + std::string(parts[i]);
    }
    if (complete) {
      return node;
    }
  }
  if (!root_found) {
    fail("no object " + in_quotes(path) + " in " + scope.file() + " (there is no root " +
         in_quotes(parts[0]) + ")");
  }
  fail("no object " + in_quotes(path) + " in " + scope.file() + " (" + missing + ")");
}

// The use of a template whose root is `node`, made by the file of `scope`.
std::optional<std::size_t> use_at(const SceneTree& tree, std::size_t scope, std::size_t node) {
  // The used_in test matters when a template's root is itself a template use: two scopes can then
  // have the same root node, and only one of them was used by the file of `scope`.
  for (std::size_t s = 0; s < tree.scopes.size(); ++s) {
    const ScopeSpec& candidate = tree.scopes[s];
    if (candidate.used_in == scope && candidate.root_count() == 1 && candidate.root(0) == node) {
      return s;
    }
  }
  return std::nullopt;
}

// "#id", or "#use#id..." for an id inside the template that the use "#use" places.
std::size_t find_by_id(const SceneTree& tree, std::size_t scope, std::string_view object) {
  std::string_view rest = object.substr(1);
  std::string reached;
  std::size_t node = 0;
  // For "#door#lock", "door" is looked up in the starting scope, the use rooted at that node
  // becomes the new scope, and "lock" is looked up there. Only the last id may name an object that
  // is not a template use.
  while (true) {
    const std::size_t mark = rest.find('#');
    const std::string id(rest.substr(0, mark));
    const ScopeSpec& within = tree.scopes[scope];
    // An empty id, as between the last two marks of "#a##b", counts as unknown.
    const auto found = id.empty() ? std::nullopt : within.node_with_id(id);
    if (!found) {
      fail("no object has the id " + in_quotes(id) + " in " + within.file() +
           (reached.empty() ? "" : " (the template that " + in_quotes(reached) + " uses)"));
    }
    node = *found;
    reached += "#" + id;
    if (mark == std::string_view::npos) {
      return node;
    }
    const auto used = use_at(tree, scope, node);
    if (!used) {
      fail(in_quotes(reached) + " is not a template use, so " + in_quotes(object) +
           " names nothing");
    }
    scope = *used;
    rest.remove_prefix(mark + 1);
  }
}

std::size_t find_object(const SceneTree& tree, std::size_t scope, std::string_view object) {
  // Both callers have already refused text of one character or less, so front() has something to
  // read.
  if (object.front() == '#') {
    return find_by_id(tree, scope, object);
  }
  return find_path(tree, tree.scopes[scope], object);
}

}  // namespace

// No ":Type" is split off here, so a colon counts as part of a name.
std::size_t find_in_scope(const SceneTree& tree, std::size_t scope, std::string_view object) {
  if (object.size() <= 1 || (object.front() != '/' && object.front() != '#')) {
    fail("expected \"/Root/Child\" or \"#id\" naming an object, found " + in_quotes(object));
  }
  return find_object(tree, scope, object);
}

TreeTarget resolve_in_tree(const SceneTree& tree, std::size_t scope_index, std::string_view text,
                           const TypeDesc& want, const ComponentTest& is_a) {
  if (text.empty() || (text.front() != '/' && text.front() != '#')) {
    fail("expected a reference \"/Path\", \"/Path:Type\", \"#id\" or \"#id:Type\", found " +
         in_quotes(text));
  }
  // The last colon starts the type, so "/A:B" asks for a component B on "/A", not for an object
  // called "A:B". Without a colon, rfind gives npos and substr keeps the whole text.
  const std::size_t colon = text.rfind(':');
  const std::string_view object_text = text.substr(0, colon);
  const ComponentType* named = nullptr;
  if (colon != std::string_view::npos) {
    const std::string_view type_name = text.substr(colon + 1);
    named = registry().find(type_name);
    if (named == nullptr) {
      fail("unknown component type " + in_quotes(type_name) + " in " + in_quotes(text));
    }
  }
  if (object_text.size() <= 1) {
    fail("the reference " + in_quotes(text) + " names no object");
  }
  TreeTarget target{find_object(tree, scope_index, object_text), std::nullopt};
  const NodeSpec& node = tree.nodes[target.node];
  const std::size_t count = node.components().size();

  const ComponentType* wanted = nullptr;
  if (want.kind == ValueKind::component_ref) {
    wanted = registry().find(want.referenced_type_name());
  } else if (want.kind != ValueKind::object_ref) {
    fail("a " + want.describe() + " field takes no reference");
  }

  std::optional<std::size_t> named_match;
  // A component has to pass both tests: the type written in the reference, if there is one, and
  // the type the field wants. Entries are tried in order, so the first that fits wins.
  for (std::size_t c = 0; c < count; ++c) {
    if (named != nullptr && !is_a(target.node, c, *named)) {
      continue;
    }
    named_match = named_match ? named_match : c;
    // For an object reference the written type is only a condition on the object, so no further
    // component needs testing and none is returned.
    if (want.kind == ValueKind::object_ref) {
      break;
    }
    if (wanted == nullptr || is_a(target.node, c, *wanted)) {
      target.component = c;
      return target;
    }
  }
  if (named != nullptr && !named_match) {
    fail(std::string(object_text) + " has no " + named->name);
  }
  if (want.kind == ValueKind::object_ref) {
    return target;
  }
  if (named_match) {
    fail(in_quotes(text) + " is a " + named->name + ", not a " + want.describe());
  }
  fail(std::string(object_text) + " has no " +
       (wanted != nullptr ? wanted->name : std::string("component")));
}

}  // namespace engine
