#pragma once

#include <string_view>

#include "platform/core/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

/// The driving-control switch both level scenes offer (`ChangeCont`).
namespace driving_control {

/// Switches the mobile-control selector under `controls` (the scene's
/// on-screen driving controls, field `field`) by the stored "ChangeControl":
/// the steering wheel when it is set, touch buttons when not; then flips it,
/// so that presses alternate, starting with touch buttons on a fresh install.
void switch_control(engine::World& world, const engine::Ref<engine::Object>& controls,
                    std::string_view field);

}  // namespace driving_control
