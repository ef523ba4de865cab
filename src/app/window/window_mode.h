#pragma once

#include "app/app_options.h"

namespace app {

/// Opens the game's window and plays from build index 0 until the player
/// quits or closes it; with --screenshot, renders the frames asked for
/// (after the walkthrough, if given), writes the PNG and exits. Without a
/// display, says so in one line and returns 1.
int run_window_mode(const AppOptions& options);

}  // namespace app
