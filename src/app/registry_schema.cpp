/*
 * Describes the registry as JSON: component types, shared properties, globals and timeline types.
 * One walk over the registry builds an array per section, and every value type in it goes through
 * the same recursive description, so a type looks alike wherever it appears. The timeline part
 * comes from its own table of tracks and clips rather than from the registry passed in. Objects
 * are ordered JSON, so keys come out in the order they are written here.
 */
#include "app/registry_schema.h"

#include <string>

#include "platform/core/registry/registry.h"
#include "platform/media/timeline/playable.h"
#include "platform/media/timeline/timeline_types.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// These words are part of the output, and some differ from the enumerator: `real` is "number" and
// `vec3` is "vector". The switch has no default, so a value outside the enumerators falls to
// "unknown".
const char* kind_name(engine::ValueKind kind) {
  switch (kind) {
    case engine::ValueKind::boolean:
      return "boolean";
    case engine::ValueKind::integer:
      return "integer";
    case engine::ValueKind::real:
      return "number";
    case engine::ValueKind::string:
      return "string";
    case engine::ValueKind::vec3:
      return "vector";
    case engine::ValueKind::color:
      return "colour";
    case engine::ValueKind::object_ref:
      return "object";
    case engine::ValueKind::component_ref:
      return "component";
    case engine::ValueKind::handler_call:
      return "handler";
    case engine::ValueKind::list:
      return "list";
  }
  return "unknown";
}

// Uses the same words as kind_name where the two overlap, so a reader can compare an argument with
// a field's kind.
const char* argument_name(engine::ArgKind kind) {
  switch (kind) {
    case engine::ArgKind::none:
      return "none";
    case engine::ArgKind::string:
      return "string";
    case engine::ArgKind::integer:
      return "integer";
    case engine::ArgKind::real:
      return "number";
  }
  return "unknown";
}

json property_schema(const std::string& name, const engine::TypeDesc& type, bool settable) {
  return {{"name", name}, {"type", type_schema(type)}, {"settable", settable}};
}

// The extra keys appear only when they apply; a missing "keyed" means false, and a missing
// "alias_of" means the property stands for itself.
json component_property_schema(const engine::PropertyInfo& property) {
  json out = property_schema(property.name, property.type, property.settable());
  if (property.keyed()) {
    out["keyed"] = true;
  }
  if (!property.alias_of.empty()) {
    out["alias_of"] = property.alias_of;
  }
  return out;
}

// Lists only what the type itself holds. Members of a base type are not merged in; a reader
// follows "base" by name, which is null at the root.
json component_type_schema(const engine::ComponentType& type) {
  json fields = json::array();
  for (const auto& field : type.fields) {
    fields.push_back(
        {{"name", field.name}, {"type", type_schema(field.type)}, {"read_only", field.read_only}});
  }
  json properties = json::array();
  for (const auto& property : type.properties) {
    properties.push_back(component_property_schema(property));
  }
  json handlers = json::array();
  for (const auto& handler : type.handlers) {
    handlers.push_back({{"name", handler.name}, {"argument", argument_name(handler.arg)}});
  }
  json sequences = json::array();
  for (const auto& sequence : type.sequences) {
    sequences.push_back(sequence.name);
  }
  json statics = json::array();
  for (const auto& info : type.statics) {
    statics.push_back({{"name", info.name}, {"type", type_schema(info.type)}});
  }
  // The arrays are moved in because they can be large and are not used again. A type counts as
  // creatable when it has a create function.
  return {{"name", type.name},
          {"base", type.base != nullptr ? json(type.base->name) : json(nullptr)},
          {"creatable", static_cast<bool>(type.create)},
          {"fields", std::move(fields)},
          {"properties", std::move(properties)},
          {"handlers", std::move(handlers)},
          {"sequences", std::move(sequences)},
          {"statics", std::move(statics)}};
}

// A template because the key tables may differ in type; each needs only to be iterable with
// elements a std::string can be built from.
template <class Keys>
json key_list(const Keys& keys) {
  json out = json::array();
  for (const auto& key : keys) {
    out.push_back(std::string(key));
  }
  return out;
}

json clip_field_schema(const std::string& name, const engine::ClipFieldInfo& field) {
  // A field with a reader of its own has no declared type, only a shape.
  json type =
      field.desc ? type_schema(*field.desc) : json{{"kind", "custom"}, {"shape", field.type}};
  return {{"name", name}, {"type", std::move(type)}};
}

// Each capability is one bit, tested on its own, so a clip may list several, or none as an empty
// array.
json capability_list(std::uint8_t caps) {
  json out = json::array();
  if ((caps & engine::kClipBlending) != 0) {
    out.push_back("blending");
  }
  if ((caps & engine::kClipExtrapolation) != 0) {
    out.push_back("extrapolation");
  }
  if ((caps & engine::kClipLooping) != 0) {
    out.push_back("looping");
  }
  return out;
}

/// Track and clip types with their fields; the per-clip behaviours and the
/// mixers they name, each with the fields a file gives it; and the keys a file
/// writes around those fields.
json timeline_schema(const engine::TimelineTypes& timeline) {
  json tracks = json::array();
  json behaviours = json::array();
  for (const auto& track : timeline.tracks()) {
    tracks.push_back({{"name", track->name},
                      {"clips", track->clip_types},
                      {"mixer", track->mixer.empty() ? json(nullptr) : json(track->mixer)}});
    // Each track with a mixer adds an entry, without merging: two tracks that name the same mixer
    // give two.
    if (!track->mixer.empty()) {
      // A mixer reads its clips' behaviours; a file gives it no fields.
      behaviours.push_back({{"name", track->mixer}, {"fields", json::array()}});
    }
  }
  json clips = json::array();
  for (const auto& clip : timeline.clips()) {
    json fields = json::array();
    json behaviour_fields = json::array();
    // The dot is part of the prefix, so that group `fade` takes in `fade.speed` but not
    // `fader.speed`.
    const std::string group = clip->behaviour_group + ".";
    for (const auto& field : clip->fields) {
      fields.push_back(clip_field_schema(field.name, field));
      // A grouped field is listed twice: as `fade.speed` among the clip's fields, and as `speed`
      // among the behaviour's. The test for an empty group is needed because the prefix would then
      // be a lone dot.
      if (!clip->behaviour_group.empty() && field.name.starts_with(group)) {
        behaviour_fields.push_back(clip_field_schema(field.name.substr(group.size()), field));
      }
    }
    json behaviour = nullptr;
    // Without a behaviour type the "behaviour" key stays null and the collected behaviour fields
    // are dropped; the clip's own list still has them.
    if (!clip->behaviour_type.empty()) {
      behaviour = {{"group", clip->behaviour_group}, {"type", clip->behaviour_type}};
      behaviours.push_back(
          {{"name", clip->behaviour_type}, {"fields", std::move(behaviour_fields)}});
    }
    // Capabilities are asked of a clip object, not read from its type entry, so one is created
    // here just for the question.
    clips.push_back({{"name", clip->name},
                     {"capabilities", capability_list(clip->create()->capabilities())},
                     {"behaviour", std::move(behaviour)},
                     {"fields", std::move(fields)}});
  }
  return {{"document_keys", key_list(engine::timeline_keys::kDocument)},
          {"track_keys", key_list(engine::timeline_keys::kTrack)},
          {"clip_keys", key_list(engine::timeline_keys::kClipTiming)},
          {"marker_keys", key_list(engine::timeline_keys::kMarker)},
          {"tracks", std::move(tracks)},
          {"clips", std::move(clips)},
          {"behaviours", std::move(behaviours)}};
}

}  // namespace

// Calls itself for list elements, so nesting is described to its full depth: a list of component
// references has kind "list" and an "element" of kind "component", which names the component type
// in turn.
json type_schema(const engine::TypeDesc& type) {
  json out = {{"kind", kind_name(type.kind)}};
  if (type.kind == engine::ValueKind::component_ref) {
    out["component"] = type.referenced_type_name();
  }
  // A list with no element type recorded is described by its kind alone.
  if (type.kind == engine::ValueKind::list && type.element) {
    out["element"] = type_schema(*type.element);
  }
  // Written only when true, like "keyed" on properties.
  if (type.named) {
    out["named"] = true;
  }
  return out;
}

json registry_schema(const engine::Registry& registry) {
  json types = json::array();
  for (const auto& type : registry.types()) {
    types.push_back(component_type_schema(*type));
  }
  json object_properties = json::array();
  for (const auto& property : registry.object_properties()) {
    // Settable here means that a setter is present; component properties answer through their own
    // settable() instead.
    object_properties.push_back(
        property_schema(property.name, property.type, static_cast<bool>(property.set)));
  }
  json component_properties = json::array();
  for (const auto& property : registry.common_properties()) {
    component_properties.push_back(component_property_schema(property));
  }
  json globals = json::array();
  for (const auto& global : registry.globals()) {
    // Globals are listed under their full name, the only thing in an entry that tells them apart.
    globals.push_back(
        property_schema(global.full_name(), global.type, static_cast<bool>(global.set)));
  }
  return {{"types", std::move(types)},
          {"object_properties", std::move(object_properties)},
          {"component_properties", std::move(component_properties)},
          {"globals", std::move(globals)},
          {"timeline", timeline_schema(engine::timeline_types())}};
}

}  // namespace app
