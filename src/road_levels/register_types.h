#pragma once

namespace engine {
class Registry;
}

/// Registers the road scene's component types: GameManager and GP_Manager.
void register_road_levels_types(engine::Registry& r);
