#pragma once

#include <filesystem>
#include <vector>

#include "app/app_options.h"

namespace engine {
class World;
}

namespace app {

class GameWindow;

/// The walkthroughs a soak cycles through: the content's menu ones
/// (menu_*.json), the 20 road levels (road_NN.json) and the 5 house levels
/// (house_N.json), in that order; or the options' own list when one is given.
std::vector<std::filesystem::path> soak_walkthroughs(const AppOptions& options);

/// --soak: plays the walkthroughs over and over in one window and world,
/// drawing every frame, until the time is up (two full cycles at least: the
/// warm-up and one measured; the time is checked after each walkthrough).
/// One line per cycle with the time, the walkthroughs won and resident
/// memory; a summary with memory after the warm-up cycle, after the last full
/// cycle and the growth between them, and memory when the time ran out if
/// that was within a cycle. 0 when the time ran out with every walkthrough
/// won, 1 when one was not (naming it and the step), 2 when a walkthrough
/// file is invalid.
int soak(GameWindow& window, engine::World& world, const AppOptions& options);

/// Resident memory of this process in bytes (VmRSS), after handing freed
/// heap back to the system; 0 when it cannot be read.
long resident_bytes();

}  // namespace app
