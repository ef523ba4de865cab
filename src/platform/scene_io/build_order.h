#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene_io/problem_list.h"

namespace engine {

/// Reads `build.json` ({"scenes": ["Name", ...]}): the scene names in build
/// order. A file that cannot be read or has the wrong shape gives an empty
/// order; a name that cannot name a scene file stays in place (so the indices
/// keep their meaning) and is reported.
std::vector<std::string> read_build_order(const std::filesystem::path& file,
                                          const std::string& label, ProblemList& problems);

}  // namespace engine
