#pragma once

#include "app/app_options.h"

namespace app {

/// --dump-layout: headless, the walkthrough (or the first scene of the
/// build order) and then `frames` frames, and the canvas laid out on a
/// screen of --size: one line per visible piece with its rectangle in
/// window pixels, kind, whether it takes input, caption and what covers it,
/// then the layout's problems. 0 when there are none, 1 when there are, 2
/// when the walkthrough is invalid.
int run_layout_dump(const AppOptions& options);

}  // namespace app
