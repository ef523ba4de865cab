/*
 * Reads the front of a path and decides what it starts from, checking types, static fields and
 * globals against the registry but needing no world. A leading '/' means an object; otherwise the
 * separator after the first name decides, and a name without "::" or '#' is tried as a component
 * type, then as a global group. The rest is handed back unparsed as the tail. Types must be
 * registered before any of this is called.
 */
#include "app/paths/path_head.h"

#include <charconv>
#include <string>

#include "app/echoed_text.h"
#include "app/paths/path_place.h"
#include "app/paths/path_segments.h"
#include "platform/core/registry/registry.h"

namespace app {

namespace {

/// Outside input, quoted and cut short as every echo is.
std::string in_quotes(std::string_view text) {
  return "\"" + echoed(text) + "\"";
}

const engine::ComponentType* registered_type(std::string_view name) {
  const engine::ComponentType* type = engine::registry().find(name);
  if (type == nullptr) {
    throw PathError("no registered component type " + in_quotes(name));
  }
  return type;
}

/// Splits `text` at its first '.' or '['.
std::pair<std::string_view, std::string_view> split_name(std::string_view text) {
  const std::size_t end = text.find_first_of(".[");
  if (end == std::string_view::npos) {
    return {text, {}};
  }
  return {text.substr(0, end), text.substr(end)};
}

PathHead object_head(std::string_view path) {
  PathHead head;
  const std::size_t colon = path.find(':');
  // Object names may hold '.' or '[', and only a world can tell where the name ends, so the whole
  // text is kept as the object path and the tail stays empty.
  if (colon == std::string_view::npos) {
    head.object_path = path;
    return head;
  }
  // "/A/B:Door.open[1]" gives the object path "/A/B", the type "Door" and the tail ".open[1]".
  head.kind = PathHead::Kind::component_on_object;
  head.object_path = path.substr(0, colon);
  auto [type_name, tail] = split_name(path.substr(colon + 1));
  head.type = registered_type(type_name);
  head.tail = tail;
  return head;
}

}  // namespace

PathHead parse_head(std::string_view path) {
  if (path.empty()) {
    throw PathError("empty path");
  }
  if (path.front() == '/') {
    return object_head(path);
  }
  const std::size_t end = path.find_first_of(".[#:");
  const std::string_view name = path.substr(0, end);
  const std::string_view rest =
      end == std::string_view::npos ? std::string_view() : path.substr(end);
  if (name.empty()) {
    throw PathError("a path starts with '/', a component type or a global");
  }
  PathHead head;
  // Tested before the single colon below, which would match "::" as well.
  if (rest.starts_with("::")) {
    head.kind = PathHead::Kind::static_field;
    head.type = registered_type(name);
    auto [static_name, tail] = split_name(rest.substr(2));
    head.static_field = head.type->find_static(static_name);
    if (head.static_field == nullptr) {
      throw PathError(head.type->name + " has no static field " + in_quotes(static_name));
    }
    head.tail = tail;
    return head;
  }
  if (rest.starts_with(":")) {
    throw PathError("expected \"::\" after " + echoed(name));
  }
  if (rest.starts_with("#")) {
    head.kind = PathHead::Kind::nth_component;
    head.type = registered_type(name);
    const std::string_view digits = rest.substr(1);
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), head.k);
    // An error covers a number too large for k, and an unmoved stop means there were no digits.
    // "Door#2.open" stops at the dot, giving k = 2 and the tail ".open".
    if (error != std::errc() || stop == digits.data()) {
      throw PathError("expected a number after " + echoed(name) + "#");
    }
    head.tail = digits.substr(static_cast<std::size_t>(stop - digits.data()));
    return head;
  }
  // Types are tried before globals, so a component type named like a global group hides that
  // group.
  if (const engine::ComponentType* type = engine::registry().find(name)) {
    head.kind = PathHead::Kind::nth_component;
    head.type = type;
    head.tail = rest;
    return head;
  }
  const engine::Registry& registry = engine::registry();
  if (!registry.is_global_group(name)) {
    throw PathError("no registered component type or global " + in_quotes(name));
  }
  if (!rest.starts_with(".")) {
    throw PathError(in_quotes(name) + " needs a name after it (" + echoed(name) + ".NAME)");
  }
  head.kind = PathHead::Kind::global;
  head.group = name;
  auto [global_name, tail] = split_name(rest.substr(1));
  head.global = registry.find_global(name, global_name);
  if (head.global == nullptr) {
    throw PathError("no global " + in_quotes(std::string(name) + "." + std::string(global_name)));
  }
  head.name = global_name;
  head.tail = tail;
  return head;
}

// Checks a path without resolving it: names are looked up in the registry, but whether the object
// or component exists is left open. For an object path without a colon the tail is empty, so its
// segments are not examined here.
void check_path(std::string_view path) {
  try {
    const PathHead head = parse_head(path);
    parse_segments(head.tail);
  } catch (const PathError& e) {
    throw PathError("path " + in_quotes(path) + ": " + e.what());
  }
}

}  // namespace app
