#include "platform/device/register_types.h"

namespace engine {

void register_device_types(Registry& /*registry*/) {}

}  // namespace engine
