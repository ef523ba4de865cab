#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/media/timeline/playable.h"
#include "platform/media/timeline/timeline_asset.h"

namespace engine {

class Component;
class Object;
struct ComponentType;

/// Where one clip stands at a time: whether it is active (covers the time or
/// extrapolates), its weight and its local time in seconds.
struct ClipSample {
  bool active = false;
  float weight = 0.0f;
  double local_time = 0.0;
};

/// Samples `clip` at `time`. Inside the clip the weight ramps linearly from 0
/// over `ease_in` and back to 0 over `ease_out`; outside it the clip is
/// inactive unless it extrapolates, when it keeps the weight of its edge. A
/// clip that ends where the timeline ends is still active at that end.
ClipSample sample_clip(const TimelineClip& clip, double time, double timeline_end);

/// The runtime graph of one playing timeline: a mixer node per track with one
/// input per clip. Built when a director starts playing; evaluating it writes
/// weights, play states and local times and runs each track's mixer.
class TimelineGraph {
 public:
  explicit TimelineGraph(std::shared_ptr<const TimelineAsset> asset);

  const TimelineAsset& asset() const { return *asset_; }
  double duration() const { return asset_->duration; }

  /// Evaluates every track at `time`; `bindings[i]` is track i's object.
  /// Each mixer runs inside the error boundary of `owner`.
  void evaluate(double time, bool playing, const std::vector<Ref<Object>>& bindings,
                const Component& owner);

  /// Every marker of every track, by time (then track order).
  struct MarkerEntry {
    double time;
    std::size_t track;
    const SignalMarker* marker;
    const ComponentType* type;
  };
  const std::vector<MarkerEntry>& markers() const { return markers_; }
  /// Calls marker `index`'s handler on the track's bound object, inside the
  /// error boundary; a missing object or component is one error line.
  void fire(std::size_t index, const std::vector<Ref<Object>>& bindings,
            const Component& owner) const;

 private:
  struct Track {
    const TrackAsset* asset = nullptr;
    PlayableNode mixer;
    MixerBehaviour* behaviour = nullptr;
    std::string callback;  // "timeline track NAME", for error lines
  };

  std::shared_ptr<const TimelineAsset> asset_;
  std::vector<Track> tracks_;
  std::vector<MarkerEntry> markers_;
};

}  // namespace engine
