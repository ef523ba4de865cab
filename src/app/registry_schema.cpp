#include "app/registry_schema.h"

#include <string>

#include "platform/core/registry/registry.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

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
  return {{"name", type.name},
          {"base", type.base != nullptr ? json(type.base->name) : json(nullptr)},
          {"creatable", static_cast<bool>(type.create)},
          {"fields", std::move(fields)},
          {"properties", std::move(properties)},
          {"handlers", std::move(handlers)},
          {"sequences", std::move(sequences)},
          {"statics", std::move(statics)}};
}

}  // namespace

json type_schema(const engine::TypeDesc& type) {
  json out = {{"kind", kind_name(type.kind)}};
  if (type.kind == engine::ValueKind::component_ref) {
    out["component"] = type.referenced_type_name();
  }
  if (type.kind == engine::ValueKind::list && type.element) {
    out["element"] = type_schema(*type.element);
  }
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
    object_properties.push_back(
        property_schema(property.name, property.type, static_cast<bool>(property.set)));
  }
  json component_properties = json::array();
  for (const auto& property : registry.common_properties()) {
    component_properties.push_back(component_property_schema(property));
  }
  json globals = json::array();
  for (const auto& global : registry.globals()) {
    globals.push_back(
        property_schema(global.full_name(), global.type, static_cast<bool>(global.set)));
  }
  return {{"types", std::move(types)},
          {"object_properties", std::move(object_properties)},
          {"component_properties", std::move(component_properties)},
          {"globals", std::move(globals)}};
}

}  // namespace app
