#pragma once

namespace engine {

class Registry;

/// Registers the timeline player component and the built-in track types
/// (activation, transform, signals).
void register_timeline_types(Registry& registry);

}  // namespace engine
