#pragma once

namespace engine {
class Registry;
}

/// Registers every component type of the machine controls: the switch
/// classes with their hold flags, the hold-to-move parts, the motion-code
/// scheme and the small part and camera animators.
void register_controls_types(engine::Registry& r);
