#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// value.h needs Object and Component complete.
#include "platform/core/object.h"
#include "platform/core/registry/value.h"
#include "platform/scene_io/scene_tree.h"

namespace engine {

/// What a reference names in a tree: an object and, for a component
/// reference, one of its components.
struct TreeTarget {
  std::size_t node = 0;
  std::optional<std::size_t> component;
};

/// Whether component `component` of node `node` is a `wanted` (checked on
/// stand-in instances before building, on the built components after).
using ComponentTest =
    std::function<bool(std::size_t node, std::size_t component, const ComponentType& wanted)>;

/// The object that `object` ("/Root/Child" or "#id") names within `scope`.
/// Throws ValueJsonError naming what is missing.
std::size_t find_in_scope(const SceneTree& tree, std::size_t scope, std::string_view object);

/// Finds what `text` ("/Root/Child", "#id", either with ":Type") names within
/// `scope`, for a field of type `want`. An object reference gets an object; a
/// component reference gets the first component that is a `want.ref_type` (any
/// component when that names no registered type) and, with ":Type", a Type too.
/// Throws ValueJsonError naming what is missing.
TreeTarget resolve_in_tree(const SceneTree& tree, std::size_t scope, std::string_view text,
                           const TypeDesc& want, const ComponentTest& is_a);

}  // namespace engine
