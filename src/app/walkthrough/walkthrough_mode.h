#pragma once

#include "app/app_options.h"

namespace app {

/// `--walkthrough FILE`: checks the whole file, plays it and prints a line
/// per step and the end. Returns 0 when the expected end came, 1 when another
/// came (or none), 2 when the file is invalid.
int run_walkthrough_mode(const AppOptions& options);

}  // namespace app
