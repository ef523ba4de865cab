#pragma once

/// True while a live level director is playing road level 1 (zero-based), the
/// crane level whose hint pointers follow the player's moves. False without a
/// level director, so the hints stay untouched in any other scene.
bool level_one_hints_on();
