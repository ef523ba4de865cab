/*
 * Resolves a parsed path against the live world: the head gives a first Place, then each segment
 * consumes the current Place and yields the next. Objects and components travel between steps as
 * handles, so a step asks the reference for its target before using it. Setters for their members
 * hold the handle too and look the target up again when they run. The same step functions serve
 * two routes: resolve_path throws a PathError that quotes the whole path, while find_head and
 * follow_segments_if_there return nullopt where the target may still appear.
 */
#include "app/paths/path_resolver.h"

#include "app/echoed_text.h"
#include "app/paths/component_search.h"
#include "app/paths/path_head.h"
#include "app/paths/path_segments.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

/// Outside input, quoted and cut short as every echo is.
std::string in_quotes(std::string_view text) {
  return "\"" + echoed(text) + "\"";
}

// The text before ':' is looked up as it stands. Unlike an object head it is never shortened, so a
// '.' in it is part of an object name.
engine::Object* find_object_for_component(engine::World& world, const PathHead& parsed) {
  return world.scenes().find(parsed.object_path);
}

// Takes the first match in the object's own component order, so a second matching component cannot
// be reached this way. A missing object and a missing component both give nullopt;
// component_on_object tells them apart.
std::optional<PathStart> find_component_on_object(engine::World& world, const PathHead& parsed) {
  engine::Object* object = find_object_for_component(world, parsed);
  if (object == nullptr) {
    return std::nullopt;
  }
  for (const auto& component : object->components()) {
    if (parsed.type->matches(*component)) {
      return PathStart{read_only(component->handle()), parsed.tail};
    }
  }
  return std::nullopt;
}

PathStart component_on_object(engine::World& world, const PathHead& parsed) {
  if (auto found = find_component_on_object(world, parsed)) {
    return std::move(*found);
  }
  // The object is looked up a second time, on the failing route alone, to choose between the two
  // messages.
  engine::Object* object = find_object_for_component(world, parsed);
  if (object == nullptr) {
    throw PathError("no object at " + echoed(parsed.object_path));
  }
  throw PathError("object " + object->path() + " has no " + parsed.type->name + " component");
}

// For `/Root/a.b.c` the candidates are the full text, then `/Root/a.b`, then `/Root/a`. If
// `/Root/a.b` is an object, the tail is `.c`. The loop stops before length 1, so a lone `/` is
// never looked up.
std::optional<PathStart> find_object_head(engine::World& world, std::string_view path) {
  // Object names may hold '.' or '[': the longest prefix that names an object wins.
  for (std::size_t end = path.size(); end > 1; --end) {
    // A shorter prefix may end only where a segment could begin. The tail is therefore empty or
    // starts with '.' or '[', which is what parse_segments accepts.
    if (end < path.size() && path[end] != '.' && path[end] != '[') {
      continue;
    }
    if (engine::Object* object = world.scenes().find(path.substr(0, end))) {
      return PathStart{read_only(object->handle()), path.substr(end)};
    }
  }
  return std::nullopt;
}

PathStart object_head(engine::World& world, std::string_view path) {
  if (auto found = find_object_head(world, path)) {
    return std::move(*found);
  }
  // Names the shortest candidate: a failed `/Root/a.b` is reported as `/Root/a`. Without '.' or
  // '[' the search gives npos and substr keeps the whole path.
  throw PathError("no object at " + echoed(path.substr(0, path.find_first_of(".["))));
}

PathStart nth_component(engine::World& world, const PathHead& parsed) {
  const engine::ComponentType& type = *parsed.type;
  std::size_t count = 0;
  engine::Component* found = find_component(world, type, parsed.k, count);
  if (found == nullptr) {
    // The count filled in by find_component separates a type with no live component from an index
    // that is too high. Asking for `Type#3` with one alive reads "no Type#3: only 1 live Type
    // component".
    if (count == 0) {
      throw PathError("no live " + type.name + " component");
    }
    throw PathError("no " + type.name + "#" + std::to_string(parsed.k) + ": only " +
                    std::to_string(count) + " live " + type.name +
                    (count == 1 ? " component" : " components"));
  }
  return {read_only(found->handle()), parsed.tail};
}

/// Runs a registry getter or setter, turning its refusal into a path error.
template <class F>
auto checked(F&& f) {
  // Only PropertyError is translated; an exception that is not one passes through unchanged.
  // Returning f() also works for setters, whose result is void.
  try {
    return f();
  } catch (const engine::PropertyError& e) {
    throw PathError(e.what());
  }
}

// Without a registered setter `assign` stays empty, which makes the place read-only. The setter
// holds the world and the registry entry by reference, so both must outlive the returned Place.
Place global_place(engine::World& world, const engine::GlobalInfo& info) {
  std::function<void(const engine::Value&)> assign;
  if (info.set) {
    assign = [&world, &info](const engine::Value& v) { checked([&] { info.set(world, v); }); };
  }
  return registered(checked([&] { return info.get(world); }), info.type, std::move(assign));
}

PathStart resolve_head(engine::World& world, const PathHead& parsed) {
  switch (parsed.kind) {
    case PathHead::Kind::object:
      return object_head(world, parsed.object_path);
    case PathHead::Kind::component_on_object:
      return component_on_object(world, parsed);
    case PathHead::Kind::nth_component:
      return nth_component(world, parsed);
    case PathHead::Kind::static_field: {
      // A static belongs to no object, so its setter goes into the Place directly, with no handle
      // to capture or check.
      const engine::StaticInfo& info = *parsed.static_field;
      return {settable(info.get(), info.type, info.set), parsed.tail};
    }
    case PathHead::Kind::global:
      return {global_place(world, *parsed.global), parsed.tail};
  }
  // Each enumerator returns above, so this is reached only when `kind` holds some other value.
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
  // The replace handler puts a substitute character in place of invalid UTF-8. With the default
  // handler dump would throw its own exception while this error message is being built. The indent
  // of -1 keeps the text on one line.
  return "the value " +
         engine::value_to_json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Place property_place(engine::Component& component, const engine::PropertyInfo& property,
                     SegmentCursor& cursor) {
  // A keyed property uses up two segments in one step: its own name and the key after it. Taking
  // the key through the shared cursor moves the caller's loop past it. The resulting place has no
  // setter.
  if (property.keyed()) {
    const std::string& key = cursor.take_name(property.name);
    return read_only(checked([&] { return property.get_keyed(component, key); }), property.type);
  }
  std::function<void(const engine::Value&)> assign;
  if (property.settable()) {
    // Captures a handle instead of the component, because the assignment may run after the
    // component has gone. The property is held by reference and must outlive the setter.
    assign = [ref = component.handle(), &property](const engine::Value& v) {
      checked([&] { property.set(ref.checked(), v); });
    };
  }
  return registered(checked([&] { return property.get(component); }), property.type,
                    std::move(assign));
}

// The first match wins, so a type's property hides a field or common property of the same name. A
// component whose type is not registered can still answer for the common properties.
Place component_step(engine::Component& component, const std::string& name, SegmentCursor& cursor) {
  // The type's engine properties first, then its registered fields, then what
  // every component has.
  const engine::Registry& registry = engine::registry();
  const engine::ComponentType* type = registry.type_of(component);
  if (const engine::PropertyInfo* property =
          type != nullptr ? type->find_property(name) : nullptr) {
    return property_place(component, *property, cursor);
  }
  if (const engine::FieldInfo* field = type != nullptr ? type->find_field(name) : nullptr) {
    std::function<void(const engine::Value&)> assign;
    if (!field->read_only) {
      // Runs outside checked, so a field's refusal reaches the caller as the exception it was
      // thrown as.
      assign = [ref = component.handle(), field](const engine::Value& v) {
        field->set(ref.checked(), v);
      };
    }
    return registered(field->get(component), field->type, std::move(assign));
  }
  if (const engine::PropertyInfo* common = registry.find_common_property(name)) {
    return property_place(component, *common, cursor);
  }
  throw PathError(component.describe() + " has no field or property " + in_quotes(name));
}

// Takes no cursor, so an object property cannot ask for a further name as a keyed component
// property does.
Place object_step(engine::Object& object, const std::string& name) {
  const engine::ObjectPropertyInfo* property = engine::registry().find_object_property(name);
  if (property == nullptr) {
    throw PathError("object " + object.path() + " has no property " + in_quotes(name));
  }
  std::function<void(const engine::Value&)> assign;
  if (property->set) {
    assign = [ref = object.handle(), property](const engine::Value& v) {
      property->set(ref.checked(), v);
    };
  }
  return registered(property->get(object), property->type, std::move(assign));
}

// An entry has no setter of its own; assigning it rewrites the whole list. With [4, 5, 6], setting
// [1] to 9 passes [4, 9, 6] to the list's setter. For a list inside a list that setter is itself
// an entry setter, so the change travels outwards until it reaches the field or property.
Place list_entry(Place&& list_place, std::size_t index) {
  const auto& list = *list_place.value.get_if<engine::Value::List>();
  if (index >= list.size()) {
    throw PathError("index [" + std::to_string(index) + "] is past the end of a list of " +
                    std::to_string(list.size()));
  }
  Place entry = read_only(list[index]);
  if (list_place.type && list_place.type->element) {
    entry.type = *list_place.type->element;
  }
  // The element type is required as well as the list's setter, since a settable place must have a
  // declared type.
  if (list_place.settable() && entry.type) {
    // The list is captured as it was read during resolution, so the other entries are written back
    // with the values they had then.
    entry.assign = [whole = list_place.value, index,
                    parent = std::move(list_place.assign)](const engine::Value& v) mutable {
      std::get<engine::Value::List>(whole.data)[index] = v;
      parent(whole);
    };
  }
  return entry;
}

// The order of the tests matters. Lists are handled first because they take both kinds of segment;
// after the index check below, each remaining branch can rely on the segment being a name. A
// reference whose target has gone matches neither live branch and ends in the final error.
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
  if (current.type && current.type->named) {
    // A named value (a material) reads as its name; `.name` says the same.
    if (segment.name == "name") {
      // Value and setter stay as they are, so `.name` can be assigned just like the value itself.
      // Clearing the flag keeps a second `.name` from being accepted here.
      current.type->named = false;
      return std::move(current);
    }
    throw PathError("a material has only .name, not ." + segment.name);
  }
  if (const auto* object_ref = current.value.get_if<engine::Ref<engine::Object>>()) {
    if (engine::Object* object = object_ref->get()) {
      return object_step(*object, segment.name);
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

/// Whether a step cannot be taken yet: a reference on the way that is empty
/// or has gone, an index past the end of a list. Each may change as frames run.
bool not_there_yet(const Place& current, const PathSegment& segment) {
  // False means that step should decide, not that the step will succeed.
  const engine::Value& v = current.value;
  // A name on a list is left to step, which answers `.length` and refuses other names.
  if (const auto* list = v.get_if<engine::Value::List>()) {
    return segment.kind == PathSegment::Kind::index && segment.index >= list->size();
  }
  // An index on anything but a list, null included, is treated as an error and not as something to
  // wait for.
  if (segment.kind != PathSegment::Kind::name) {
    return false;
  }
  if (v.is_null()) {
    return true;
  }
  if (const auto* object = v.get_if<engine::Ref<engine::Object>>()) {
    return object->get() == nullptr;
  }
  if (const auto* component = v.get_if<engine::Ref<engine::Component>>()) {
    return component->get() == nullptr;
  }
  return false;
}

}  // namespace

std::optional<PathStart> find_head(engine::World& world, const PathHead& parsed) {
  switch (parsed.kind) {
    case PathHead::Kind::object:
      return find_object_head(world, parsed.object_path);
    case PathHead::Kind::component_on_object:
      return find_component_on_object(world, parsed);
    // Repeats the lookup of nth_component without its messages, so a miss costs no exception.
    case PathHead::Kind::nth_component: {
      std::size_t count = 0;
      engine::Component* found = find_component(world, *parsed.type, parsed.k, count);
      if (found == nullptr) {
        return std::nullopt;
      }
      return PathStart{read_only(found->handle()), parsed.tail};
    }
    // These heads were matched to registry entries during parsing and need no search, so they can
    // share the throwing route.
    case PathHead::Kind::static_field:
    case PathHead::Kind::global:
      return resolve_head(world, parsed);
  }
  return std::nullopt;
}

// The cursor is shared with step because a keyed property may take a second segment in the same
// round. With no segments the place comes back unchanged.
Place follow_segments(Place place, const std::vector<PathSegment>& segments) {
  SegmentCursor cursor(segments);
  while (!cursor.done()) {
    const PathSegment& segment = cursor.take();
    place = step(std::move(place), segment, cursor);
  }
  return place;
}

std::optional<Place> follow_segments_if_there(Place place,
                                              const std::vector<PathSegment>& segments) {
  SegmentCursor cursor(segments);
  while (!cursor.done()) {
    const PathSegment& segment = cursor.take();
    // Must be asked before step, which would throw for the same state. In `.target.name` an empty
    // target gives nullopt at `.name`, but a path that ends at `.target` returns the empty
    // reference as its value.
    if (not_there_yet(place, segment)) {
      return std::nullopt;
    }
    place = step(std::move(place), segment, cursor);
  }
  return place;
}

Place resolve_path(engine::World& world, std::string_view path) {
  // Parsing and following are both inside the try, so a PathError from either gets the path in
  // front of it. The head's tail is a view into `path`, which stays alive throughout.
  try {
    PathStart head = resolve_head(world, parse_head(path));
    return follow_segments(std::move(head.place), parse_segments(head.tail));
  } catch (const PathError& e) {
    throw PathError("path " + in_quotes(path) + ": " + e.what());
  }
}

engine::Value resolve_reference(engine::World& world, const std::string& path) {
  Place place = resolve_path(world, path);
  const engine::Value& v = place.value;
  // Null is accepted, so a path ending at an empty reference yields null. One ending at the number
  // 5 fails with "names the value 5, not an object or a component".
  if (v.is_null() || v.is<engine::Ref<engine::Object>>() ||
      v.is<engine::Ref<engine::Component>>()) {
    return std::move(place.value);
  }
  throw PathError("path " + in_quotes(path) + " names " + describe_place(place) +
                  ", not an object or a component");
}

}  // namespace app
