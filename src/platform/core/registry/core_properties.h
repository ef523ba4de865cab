#pragma once

namespace engine {

class Registry;

/// The properties every object and every component has, and the `Time.*`
/// globals: what the protocol and the schema know of the core.
void register_core_properties(Registry& registry);

}  // namespace engine
