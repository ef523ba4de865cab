#pragma once

// The real game's world in the automation's headless form, on the content of
// the checkout and a store in a folder of its own.

#include <memory>

#include "app/app_options.h"
#include "app/app_world.h"
#include "app/default_paths.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "support/temp_dir.h"

namespace window_test {

struct HeadlessGame {
  HeadlessGame() {
    engine::log().set_echo(nullptr);
    options.headless = true;
    options.content_dir = app::default_content_dir();
    options.data_dir = data.path();
    world = app::make_app_world(options);
  }
  testing_support::TempDir data;
  app::AppOptions options;
  std::unique_ptr<engine::World> world;
};

}  // namespace window_test
