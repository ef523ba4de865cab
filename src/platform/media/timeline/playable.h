#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

/// Whether a node of a timeline's runtime graph is running: a clip input plays
/// while its timeline plays and the clip covers the time (or extrapolates).
enum class PlayState { paused, playing };

/// What a clip type can do, declared to the timeline.
enum ClipCaps : std::uint8_t {
  kClipNone = 0,
  /// Ease-in and ease-out give fractional weights, so clips can cross-fade.
  kClipBlending = 1u << 0,
  /// The clip may hold its edge before its start or after its end.
  kClipExtrapolation = 1u << 1,
  /// The clip may repeat itself after its end.
  kClipLooping = 1u << 2,
};

/// The behaviour carried by a node: per-clip data, or a track's mixer.
class PlayableBehaviour {
 public:
  PlayableBehaviour() = default;
  PlayableBehaviour(const PlayableBehaviour&) = default;
  PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
  virtual ~PlayableBehaviour() = default;
};

/// One node of a timeline's runtime graph: a behaviour, a play state, a local
/// time, and weighted inputs (a mixer has one input per clip of its track).
/// A default-constructed node is invalid.
class PlayableNode {
 public:
  PlayableNode() = default;
  explicit PlayableNode(std::unique_ptr<PlayableBehaviour> behaviour)
      : behaviour_(std::move(behaviour)) {}

  bool valid() const { return behaviour_ != nullptr; }
  PlayableBehaviour* behaviour() const { return behaviour_.get(); }
  /// The behaviour as a T, or nullptr when it is something else.
  template <class T>
  T* behaviour_as() const {
    return dynamic_cast<T*>(behaviour_.get());
  }

  PlayState play_state() const { return state_; }
  void set_play_state(PlayState state) { state_ = state; }
  bool playing() const { return state_ == PlayState::playing; }
  /// Seconds into the clip (after extrapolation).
  double local_time() const { return local_time_; }
  void set_local_time(double seconds) { local_time_ = seconds; }

  std::size_t input_count() const { return inputs_.size(); }
  /// Input `index`; an invalid node when out of range or unconnected.
  const PlayableNode& input(std::size_t index) const;
  /// Input `index`, which must exist (the graph writes its weights and times).
  PlayableNode& input(std::size_t index);
  /// 0 when out of range.
  float input_weight(std::size_t index) const;
  void set_input_weight(std::size_t index, float weight);
  /// Makes room for `count` unconnected inputs of weight 0.
  void set_input_count(std::size_t count);
  /// Puts `node` at input `index` (which must exist) with `weight`.
  void connect(std::size_t index, PlayableNode node, float weight = 0.0f);
  /// Appends `node` as a new input.
  void add_input(PlayableNode node, float weight = 0.0f);

 private:
  std::unique_ptr<PlayableBehaviour> behaviour_;
  PlayState state_ = PlayState::playing;
  double local_time_ = 0.0;
  std::vector<PlayableNode> inputs_;
  std::vector<float> weights_;
};

/// A track's mixer: on every evaluated frame it gets its node (inputs with
/// their weights and play states) and the object bound to the track, which
/// may be missing.
class MixerBehaviour : public PlayableBehaviour {
 public:
  virtual void process_frame(const PlayableNode& mixer, Object* bound) = 0;
};

}  // namespace engine
