#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/registry/handler_call.h"
#include "platform/media/timeline/playable.h"

namespace engine {

/// What a clip does outside its own time range.
enum class Extrapolation {
  none,  ///< weight 0, paused
  hold,  ///< stays at its edge
  loop,  ///< repeats (clips that declare looping only)
};

/// The per-clip asset of a track type: data edited per clip and saved with
/// the timeline. It builds the clip's runtime node.
class ClipAsset {
 public:
  ClipAsset() = default;
  ClipAsset(const ClipAsset&) = default;
  ClipAsset& operator=(const ClipAsset&) = default;
  virtual ~ClipAsset() = default;

  /// The clip's runtime node; its behaviour carries the clip's data.
  virtual PlayableNode create_node() const = 0;
  /// What the clip can do (ClipCaps bits).
  virtual std::uint8_t capabilities() const { return kClipNone; }
};

/// A clip placed on a track: timing, easing and its asset. Seconds.
struct TimelineClip {
  std::string type;
  double start = 0.0;
  double duration = 0.0;
  double ease_in = 0.0;
  double ease_out = 0.0;
  Extrapolation pre = Extrapolation::none;
  Extrapolation post = Extrapolation::none;
  std::unique_ptr<ClipAsset> asset;

  double end() const { return start + duration; }
};

/// A point in time that calls a handler on a component of the track's bound
/// object: `component` is the registered type name.
struct SignalMarker {
  double time = 0.0;
  std::string component;
  std::string handler;
  Arg argument;
};

/// The asset of a track type. It builds the track's mixer.
class TrackAsset {
 public:
  TrackAsset() = default;
  TrackAsset(const TrackAsset&) = delete;
  TrackAsset& operator=(const TrackAsset&) = delete;
  virtual ~TrackAsset() = default;

  /// The mixer node with `input_count` inputs, one per clip; an invalid node
  /// for a track that mixes nothing (markers only).
  virtual PlayableNode create_mixer(std::size_t input_count) const = 0;

  std::string name;
  std::string type;
  std::vector<TimelineClip> clips;
  std::vector<SignalMarker> markers;
};

/// A timeline read from content/timelines/<name>.json.
struct TimelineAsset {
  std::string name;
  /// Seconds.
  double duration = 0.0;
  std::vector<std::unique_ptr<TrackAsset>> tracks;
};

}  // namespace engine
