#pragma once

namespace engine {
class Registry;
}  // namespace engine

/// The components of the shared game state: words that read a task's
/// progress and the help panel's steps for the level in play.
void register_state_types(engine::Registry& r);
