#pragma once

#include <cstdint>

/// Rewarded unlocks, counted for the "Unlocked" notice of the menu: the menu
/// counts one each time a reward has opened something, and the notice shows
/// whenever the count has grown since it last looked.
namespace unlock_notice {

/// Counts one more unlock given.
void count_unlock();
/// Unlocks given since the game started.
std::uint64_t unlocks();

}  // namespace unlock_notice
