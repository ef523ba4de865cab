#pragma once

namespace engine {
class Registry;
}

/// Registers the menu's component types: MM_Manager, the two road level
/// locks and SoundController.
void register_menu_types(engine::Registry& r);
