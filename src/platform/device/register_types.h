#pragma once

namespace engine {

class Registry;

/// Registers the device's component types; the device is a service and has none yet.
void register_device_types(Registry& registry);

}  // namespace engine
