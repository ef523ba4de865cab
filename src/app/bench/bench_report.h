#pragma once

#include "app/app_options.h"

namespace app {

/// `--bench`: plays every level walkthrough with its frames timed, loads each
/// scene, measures dispatch, sequences, delayed calls and a protocol round
/// trip, plays the campaign untimed for game time against wall time, and
/// prints a short report with the budgets beside the figures. Returns 0 when
/// every walkthrough ended as it expects, 1 otherwise.
int run_bench_report(const AppOptions& options);

}  // namespace app
