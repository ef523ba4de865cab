#pragma once

namespace game {

/// Registers the engine's types, then every component type of the game's
/// folders; once per process, whoever calls it first.
void register_game_types();

}  // namespace game
