#pragma once

#include "app/app_options.h"

namespace app {

/// The short headless run: loads build index 0, runs a few seconds of frames
/// and prints what happens to stdout. Returns the exit status.
int run_headless_demo(const AppOptions& options);

}  // namespace app
