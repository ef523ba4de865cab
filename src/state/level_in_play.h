#pragma once

#include <optional>

#include "platform/core/handle.h"

namespace engine {
class World;
}  // namespace engine

/// The current road level, read from one place. The menu stores it under
/// "level"; the controllers that take it at a step of their own (the level
/// director's and the result screen's scene start, the menu's return path, a
/// task's or a control's scene start) read it with stored_level(). While the
/// road scene plays, the level director's `levelno` is the level, and parts
/// that only need to know it (the crane controls' hints) read that field
/// through road_level() instead of reaching the director.
namespace level_in_play {

/// The road level stored under "level" (absent reads 0).
int stored_level(engine::World& world);

/// `director` now plays the road level held in its field `levelno`, which
/// road_level() reads for as long as the director is live.
void set(engine::Ref<engine::Component> director, const int& levelno);
void set(engine::Ref<engine::Component> director, const int&& levelno) = delete;
/// The `levelno` of the live director; empty when there is none.
std::optional<int> road_level();

}  // namespace level_in_play
