#pragma once

#include "app/app_options.h"

namespace app {

/// `--campaign`: plays the content folder's campaign.json from the start-up
/// path to the last level, continuing from the progress stored in the data
/// folder, and prints a line per stage and the totals. Returns 0 when every
/// stage was won and the totals are as expected, 1 when not, 2 when the
/// campaign file is invalid.
int run_campaign_mode(const AppOptions& options);

}  // namespace app
