#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/world/world.h"

namespace engine {

/// How a world is put together for a run.
struct WorldOptions {
  /// Where the preferences store lives; empty: an in-memory store.
  std::filesystem::path data_dir;
  /// The content folder (build.json, scenes/, templates/); empty: no scenes.
  std::filesystem::path content_dir;
  /// Device memory the game sees; unset: read from the OS.
  std::optional<int> ram_mb;
  /// True in the desktop front end: URLs really open.
  bool windowed = false;
};

/// Registers every engine component type once per process.
void register_engine_types();

/// A world with every engine service installed.
std::unique_ptr<World> make_world(const WorldOptions& options);

}  // namespace engine
