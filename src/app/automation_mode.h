#pragma once

#include "app/app_options.h"

namespace app {

/// `--automation`: speaks the protocol on stdin/stdout until end of input or
/// `quit`. Returns the exit status.
int run_automation_mode(const AppOptions& options);

}  // namespace app
