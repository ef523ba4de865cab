#pragma once

#include "house_levels/gameplay_handler.h"
#include "platform/core/world/world.h"

namespace house_tests {

/// A house level handler built in code, with every reference it switches,
/// on the real templates ("house/"). Its scene start runs at the next frame,
/// so a test can set `testmode` and `levelno` first.
GamePlay_Handler& make_handler(engine::World& world);

}  // namespace house_tests
