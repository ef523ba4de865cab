#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/media/timeline/timeline_asset.h"

namespace engine {

/// A pose at a time into its clip: local position in metres, local Euler
/// angles in degrees.
struct TransformKey {
  double time = 0.0;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The runtime behaviour of a transform clip: its keys, sampled linearly
/// (positions) and spherically (rotations); held before the first key and
/// after the last.
class TransformPlayable : public PlayableBehaviour {
 public:
  std::vector<TransformKey> keys;

  Vec3 position_at(double seconds) const;
  Quat rotation_at(double seconds) const;
};

/// A clip of a transform track: keys moving the bound object (a camera, a prop).
class TransformClip : public ClipAsset {
 public:
  PlayableNode create_node() const override;
  std::uint8_t capabilities() const override {
    return kClipBlending | kClipExtrapolation | kClipLooping;
  }

  std::vector<TransformKey> keys;  // "keys"
};

/// Writes the weighted blend of its playing clips to the bound object's local
/// pose. Where the weights add up to less than 1, the rest is the pose the
/// object had when the track first moved it.
class TransformMixer : public MixerBehaviour {
 public:
  void process_frame(const PlayableNode& mixer, Object* bound) override;

 private:
  bool have_rest_ = false;
  Vec3 rest_position_{0.0f};
  Quat rest_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class TransformTrack : public TrackAsset {
 public:
  PlayableNode create_mixer(std::size_t input_count) const override;
};

void register_transform_track();

}  // namespace engine
