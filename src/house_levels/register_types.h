#pragma once

namespace engine {
class Registry;
}

/// Registers every component type of the house scene.
void register_house_levels_types(engine::Registry& r);
