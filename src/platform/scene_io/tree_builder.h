#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene_io/problem_list.h"
#include "platform/scene_io/scene_tree.h"

namespace engine {

class World;

/// Builds a checked tree: objects created detached in file order, components
/// attached with their enabled flags, then every field set with references
/// pointing at the new objects. Nothing is active afterwards. Appends the
/// roots to `roots`; on a value that does not fit, adds a problem, builds
/// nothing and returns false.
bool build_tree(World& world, const SceneTree& tree, std::vector<std::unique_ptr<Object>>& roots,
                ProblemList& problems);

}  // namespace engine
