#pragma once

#include "app/app_options.h"

namespace engine {
class World;
}

namespace app {

/// What a screenshot or a layout dump shows comes after this: the
/// --walkthrough played whole (its end printed on stderr), or without one the
/// first scene of the build order loaded. Returns 0, or the exit code: 2 for
/// an invalid walkthrough, 1 when the first scene does not load.
int play_opening(engine::World& world, const AppOptions& options);

}  // namespace app
