#pragma once

namespace engine {
class Registry;
}

/// Registers the start-up path's components.
void register_start_up_types(engine::Registry& r);
