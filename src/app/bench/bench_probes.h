#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// One frame with many live components whose frame hook adds one to an
/// integer, against plain loops of the same virtual calls. Median seconds.
struct DispatchFigures {
  int components = 0;
  /// One World::step with every component in the frame list.
  double frame = 0.0;
  /// The same calls in a plain loop over the very same components.
  double bare_same_components = 0.0;
  /// The same calls on tiny objects allocated one after another.
  double bare_tiny_objects = 0.0;
  /// One World::step of a world with no components.
  double empty_frame = 0.0;
};
DispatchFigures measure_dispatch(int components);

/// Median seconds for `count` timed sequences that wait one frame to be
/// started and run to their end (two frames).
double measure_sequences(int count);
/// Median seconds for `count` delayed calls to be scheduled and run (one frame).
double measure_delayed_calls(int count);

/// Median seconds of one protocol round trip (a `get` over the loaded
/// "GamePlay" scene: the line parsed, carried out, the answer written).
double measure_protocol_round_trip(const std::filesystem::path& content_dir);

struct SceneLoadFigure {
  std::string scene;
  /// Median seconds to load it from its files (read, checked, built, started).
  double seconds = 0.0;
  /// Median seconds to load it again from the same content source: built
  /// and started from the file already read and checked.
  double again_seconds = 0.0;
};
/// Every scene of the build order, each loaded from a fresh content source
/// and then again from the same one.
std::vector<SceneLoadFigure> measure_scene_loads(const std::filesystem::path& content_dir);

}  // namespace app
