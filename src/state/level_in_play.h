#pragma once

#include <optional>

#include "platform/core/handle.h"

/// The road level being played, published by the level director when it
/// takes over the road scene. Parts that only need to know the level (the
/// crane controls' hints) read it here instead of reaching the director.
/// It counts only while the director that published it is live.
namespace level_in_play {

/// `director` now plays road `level` (0-19).
void set(engine::Ref<engine::Component> director, int level);
/// The road level of the live director; empty when there is none.
std::optional<int> road_level();

}  // namespace level_in_play
