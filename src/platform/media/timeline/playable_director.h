#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Registry;
class TimelineGraph;
class TimelineService;
struct TimelineAsset;

/// Plays a timeline asset (content/timelines/<asset>.json) on scene objects.
/// `bindings` holds one object per track, in the asset's track order; a track
/// without an entry is unbound. Time counts scaled seconds; the timeline is
/// evaluated after the late-frame hooks of each frame it plays.
class PlayableDirector : public Component {
 public:
  enum class State { stopped, playing, paused };
  /// What happens at the end: stay on the last frame, start again, or stop.
  enum class WrapMode { hold, loop, none };

  PlayableDirector() = default;
  /// Copies the fields; the copy starts stopped at time 0.
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  const std::string& asset_name() const { return asset_; }
  const std::vector<Ref<Object>>& bindings() const { return bindings_; }
  WrapMode wrap_mode() const { return wrap_; }
  /// "Hold", "Loop" or "None"; anything else throws FieldError.
  void set_wrap_mode(const std::string& name);

  /// Starts from `time()` when stopped, goes on when paused; does nothing
  /// while playing. A missing or broken asset is reported and nothing plays.
  void Play();
  /// Holds the time; nothing is evaluated until Resume or Play.
  void Pause();
  void Resume();
  /// Stops and rewinds to 0; objects keep what the last evaluation wrote.
  void Stop();

  State state() const { return state_; }
  /// "Stopped", "Playing" or "Paused".
  std::string state_name() const;
  /// Seconds into the timeline.
  double time() const { return time_; }
  /// Moves to `seconds` (clamped to the duration once an asset is loaded);
  /// markers between the old and the new time do not fire. Throws
  /// PropertyError for a negative or non-finite time.
  void set_time(double seconds);
  /// Seconds of the timeline last played; 0 before the first Play.
  double duration() const { return duration_; }

  /// Plays on the first enable when `playOnAwake`. While the object is
  /// inactive nothing is evaluated; it goes on from the same time after.
  void on_enabled() override;

 private:
  friend void register_playable_director(Registry& registry);
  friend class TimelineService;

  /// Moves the time on by `seconds` of scaled time and evaluates the frame.
  void advance(double seconds);
  void fire_markers(const TimelineGraph& graph, double from, double to, bool include_from);
  void finish();
  void track_in_service();

  std::string asset_;                  // "asset"
  std::vector<Ref<Object>> bindings_;  // "bindings"
  bool play_on_awake_ = true;          // "playOnAwake"
  std::string wrap_name_ = "None";     // "wrapMode"

  WrapMode wrap_ = WrapMode::none;
  State state_ = State::stopped;
  double time_ = 0.0;
  double duration_ = 0.0;
  bool first_evaluation_ = false;
  bool awoken_ = false;
  bool tracked_ = false;  // in the service's list of playing directors
  // Counts Play-from-stopped and Stop, so a marker handler that restarts or
  // stops this director ends the pass that called it.
  unsigned session_ = 0;
  std::shared_ptr<TimelineGraph> graph_;
};

void register_playable_director(Registry& registry);

}  // namespace engine
