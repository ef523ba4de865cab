/*
 * Resolves a textual path to a Place in a running world. resolve_head finds the starting value,
 * then step applies one segment after another, each to the value the previous one gave, until the
 * shared cursor is used up. A Place may carry an assign callback, and list entries chain theirs to
 * the callback of the list that holds them. Helpers throw PathError about their own piece of the
 * path, and the public functions add the whole path to the message.
 */
#include "app/path_resolver.h"

#include "app/component_search.h"
#include "app/engine_properties.h"
#include "app/global_values.h"
#include "app/path_head.h"
#include "app/path_segments.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

const engine::TypeDesc kBool{engine::ValueKind::boolean, {}, {}};

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

/// The head of a path and where its segments start.
struct Head {
  Place place;
  std::string_view tail;
};

// Takes the first match in the object's component order, so a second component of the same type is
// not reachable through this form.
Head component_on_object(engine::World& world, const PathHead& parsed) {
  engine::Object* object = world.scenes().find(parsed.object_path);
  if (object == nullptr) {
    throw PathError("no object at " + std::string(parsed.object_path));
  }
  for (const auto& component : object->components()) {
    if (parsed.type->matches(*component)) {
      return {read_only(component->handle()), parsed.tail};
    }
  }
  throw PathError("object " + object->path() + " has no " + parsed.type->name + " component");
}

// For "/A.b.active" this looks up "/A.b.active", then "/A.b", then "/A". If "/A.b" exists it is
// the head and ".active" is the tail, even when "/A" exists too.
Head object_head(engine::World& world, std::string_view path) {
  // Object names may hold '.' or '[': the longest prefix that names an object wins.
  for (std::size_t end = path.size(); end > 1; --end) {
    // Cuts are made only in front of a separator, so the tail is either empty or begins with '.'
    // or '['.
    if (end < path.size() && path[end] != '.' && path[end] != '[') {
      continue;
    }
    if (engine::Object* object = world.scenes().find(path.substr(0, end))) {
      return {read_only(object->handle()), path.substr(end)};
    }
  }
  throw PathError("no object at " + std::string(path.substr(0, path.find_first_of(".["))));
}

Head nth_component(engine::World& world, const PathHead& parsed) {
  const engine::ComponentType& type = *parsed.type;
  std::size_t count = 0;
  // count is the full number of live components only when the search fails, which is the one case
  // that reads it below. Numbering starts at 0, so "#2" with two live components fails with "only
  // 2 live".
  engine::Component* found = find_component(world, type, parsed.k, count);
  if (found == nullptr) {
    if (count == 0) {
      throw PathError("no live " + type.name + " component");
    }
    throw PathError("no " + type.name + "#" + std::to_string(parsed.k) + ": only " +
                    std::to_string(count) + " live " + type.name +
                    (count == 1 ? " component" : " components"));
  }
  return {read_only(found->handle()), parsed.tail};
}

Head resolve_head(engine::World& world, std::string_view path) {
  const PathHead parsed = parse_head(path);
  switch (parsed.kind) {
    case PathHead::Kind::object:
      return object_head(world, parsed.object_path);
    case PathHead::Kind::component_on_object:
      return component_on_object(world, parsed);
    case PathHead::Kind::nth_component:
      return nth_component(world, parsed);
    case PathHead::Kind::static_field: {
      const engine::StaticInfo& info = *parsed.static_field;
      return {settable(info.get(), info.type, info.set), parsed.tail};
    }
    case PathHead::Kind::global:
      return {global_value(world, parsed.group, parsed.name), parsed.tail};
  }
  throw PathError("unreadable path");
}

std::string describe_place(const Place& place) {
  const engine::Value& v = place.value;
  if (v.is_null()) {
    return "an empty or dead reference";
  }
  if (v.is<engine::Value::List>()) {
    return "a list";
  }
  if (v.is<engine::Ref<engine::Object>>() || v.is<engine::Ref<engine::Component>>()) {
    return "a dead reference";
  }
  // The replace handler swaps invalid UTF-8 for a replacement character; with the default handler
  // dump would throw a JSON exception in place of the PathError being built.
  return "the value " +
         engine::value_to_json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The order settles name clashes: engine properties hide registered fields, and a registered field
// called "enabled" or "object" hides the built-in one. The cursor is passed on because an engine
// property may need the segments after its name.
Place component_step(engine::Component& component, const std::string& name, SegmentCursor& cursor) {
  if (auto place = engine_component_property(component, name, cursor)) {
    return std::move(*place);
  }
  const engine::ComponentType* type = engine::registered_type_of(component);
  if (const engine::FieldInfo* field = type != nullptr ? type->find_field(name) : nullptr) {
    // The setter holds a handle, not the component itself, and checks it on each write, since the
    // Place may outlive the component.
    return settable(field->get(component), field->type,
                    [ref = component.handle(), field](const engine::Value& v) {
                      field->set(ref.checked(), v);
                    });
  }
  if (name == "enabled") {
    return settable(component.enabled(), kBool, [ref = component.handle()](const engine::Value& v) {
      ref.checked().set_enabled(value_as<bool>(v));
    });
  }
  if (name == "object") {
    return read_only(component.object().handle());
  }
  throw PathError(component.describe() + " has no field or property " + in_quotes(name));
}

Place list_entry(Place&& list_place, std::size_t index) {
  const auto& list = *list_place.value.get_if<engine::Value::List>();
  // The index is unsigned, so the upper bound is the only one to test: a list of 3 accepts 0 to 2.
  if (index >= list.size()) {
    throw PathError("index [" + std::to_string(index) + "] is past the end of a list of " +
                    std::to_string(list.size()));
  }
  Place entry = read_only(list[index]);
  // An entry can be written only if its list can be and the element type is known; otherwise it
  // stays read-only.
  if (list_place.settable() && list_place.type && list_place.type->element) {
    entry.type = *list_place.type->element;
    // An entry is written by changing it in a copy of the list and passing that whole list to the
    // parent's setter. In a list of lists, [1][0] = v changes the inner copy, then the outer
    // setter puts that copy at index 1 of its own and passes it on. The copy dates from when the
    // path was resolved, and being mutable it keeps earlier writes made through the same Place.
    entry.assign = [whole = list_place.value, index,
                    parent = std::move(list_place.assign)](const engine::Value& v) mutable {
      std::get<engine::Value::List>(whole.data)[index] = v;
      parent(whole);
    };
  }
  return entry;
}

// Lists are handled first, so past that block an index is an error. A live object or component
// reference returns or throws inside its own block; dead references and plain values fall through
// to the last throw.
Place step(Place&& current, const PathSegment& segment, SegmentCursor& cursor) {
  const bool by_name = segment.kind == PathSegment::Kind::name;
  if (current.value.is<engine::Value::List>()) {
    if (!by_name) {
      return list_entry(std::move(current), segment.index);
    }
    if (segment.name == "length") {
      return read_only(
          static_cast<std::int64_t>(current.value.get_if<engine::Value::List>()->size()));
    }
    throw PathError("a list has only [i] and .length, not ." + segment.name);
  }
  if (!by_name) {
    throw PathError("[" + std::to_string(segment.index) + "] needs a list, found " +
                    describe_place(current));
  }
  if (current.material) {
    if (segment.name == "name") {
      // With the flag cleared the same value goes on as an ordinary one, no longer limited to
      // .name.
      current.material = false;
      return std::move(current);
    }
    throw PathError("a material has only .name, not ." + segment.name);
  }
  if (const auto* object_ref = current.value.get_if<engine::Ref<engine::Object>>()) {
    if (engine::Object* object = object_ref->get()) {
      if (auto place = object_property(*object, segment.name)) {
        return std::move(*place);
      }
      throw PathError("object " + object->path() + " has no property " + in_quotes(segment.name));
    }
  }
  if (const auto* component_ref = current.value.get_if<engine::Ref<engine::Component>>()) {
    if (engine::Component* component = component_ref->get()) {
      return component_step(*component, segment.name, cursor);
    }
  }
  throw PathError("." + segment.name + " needs an object or a component, found " +
                  describe_place(current));
}

}  // namespace

Place resolve_path(engine::World& world, std::string_view path) {
  try {
    Head head = resolve_head(world, path);
    SegmentCursor cursor(parse_segments(head.tail));
    Place place = std::move(head.place);
    // A step may take further segments from the cursor itself, so the loop asks the cursor whether
    // any are left and keeps no count of its own.
    while (!cursor.done()) {
      const PathSegment& segment = cursor.take();
      place = step(std::move(place), segment, cursor);
    }
    return place;
  } catch (const PathError& e) {
    // The helpers see only pieces, so the path as the caller gave it is added here. Exceptions of
    // other types pass through unchanged.
    throw PathError("path " + in_quotes(path) + ": " + e.what());
  }
}

// Null counts as a valid answer, so a path to an empty reference returns null and does not throw.
// Numbers, strings, lists and other plain values are refused.
engine::Value resolve_reference(engine::World& world, const std::string& path) {
  Place place = resolve_path(world, path);
  const engine::Value& v = place.value;
  if (v.is_null() || v.is<engine::Ref<engine::Object>>() ||
      v.is<engine::Ref<engine::Component>>()) {
    return std::move(place.value);
  }
  throw PathError("path " + in_quotes(path) + " names " + describe_place(place) +
                  ", not an object or a component");
}

}  // namespace app
