#pragma once

#include <string_view>

namespace engine {
class World;
}

/// The start-up path's moves to the next scene.
namespace start_up {

/// Begins loading, in the background, the scene one build index past the
/// active one; it replaces the active scene once loaded. Does nothing (one
/// debug line) while another background load is under way, so the start-up
/// path moves on once however many of its parts ask. True when started.
bool load_next_scene(engine::World& world, std::string_view who);

}  // namespace start_up
