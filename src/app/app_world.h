#pragma once

#include <memory>

#include "app/app_options.h"
#include "platform/core/world/world.h"

namespace app {

/// A world for this run: every type registered, every engine service
/// installed, scenes from the content folder.
std::unique_ptr<engine::World> make_app_world(const AppOptions& options);

}  // namespace app
