#pragma once

#include <cstddef>

#include "platform/scene_io/problem_list.h"
#include "platform/scene_io/scene_tree.h"

namespace engine {

/// Checks every field value written in `scope` of `tree` before anything is
/// built: value types against each field's declared type, references against
/// the tree, component types and handler bindings. Each value is also set on a
/// stand-in instance of its component type, so range checks of the field run too.
/// A value with no references is kept converted in its FieldSpec (`ready`).
void check_field_values(SceneTree& tree, std::size_t scope, ProblemList& problems);

}  // namespace engine
