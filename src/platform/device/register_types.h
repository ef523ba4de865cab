#pragma once

namespace engine {

class Registry;

/// Registers the device globals (`Quality.level`, `App.*`, `Device.*`); the
/// device is a service and has no component types.
void register_device_types(Registry& registry);

}  // namespace engine
