#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Registry;
struct TypeDesc;
}  // namespace engine

namespace app {

/// Everything the registry knows, as JSON: every component type with its base,
/// fields (name, type, read-only), engine properties, handlers (name, argument),
/// sequences and statics, in registration order; the properties every object
/// and every component has; every service global; and the timeline file
/// format: track and clip types with their fields, the per-clip behaviours
/// and mixers they name, and the keys around them. `roadworks --dump-schema`
/// prints it, and the content test checks content against it.
nlohmann::ordered_json registry_schema(const engine::Registry& registry);

/// One declared type as JSON: {"kind": "integer"}, {"kind": "component",
/// "component": "Slider"}, {"kind": "list", "element": {...}}.
nlohmann::ordered_json type_schema(const engine::TypeDesc& type);

}  // namespace app
