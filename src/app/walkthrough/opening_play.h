#pragma once

#include <filesystem>

#include "app/app_options.h"
#include "app/walkthrough/walkthrough_file.h"

namespace engine {
class World;
}

namespace app {

class WalkthroughPlayer;

/// Reads `file` into `plan` and checks it against `player`'s world; an
/// invalid file is one line on stderr naming it, and false.
bool read_checked_walkthrough(const std::filesystem::path& file, WalkthroughPlayer& player,
                              Walkthrough& plan);

/// What a screenshot or a layout dump shows comes after this: the
/// --walkthrough played whole (its end printed on stderr), or without one the
/// first scene of the build order loaded. Returns 0, or the exit code: 2 for
/// an invalid walkthrough, 1 when the first scene does not load.
int play_opening(engine::World& world, const AppOptions& options);

}  // namespace app
