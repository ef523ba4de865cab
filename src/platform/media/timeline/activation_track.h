#pragma once

#include "platform/media/timeline/timeline_asset.h"

namespace engine {

/// A clip of an activation track: while it covers the time, the bound object
/// is active.
class ActivationClip : public ClipAsset {
 public:
  PlayableNode create_node() const override;
};

/// Keeps its bound object active exactly while one of its clips plays.
class ActivationMixer : public MixerBehaviour {
 public:
  void process_frame(const PlayableNode& mixer, Object* bound) override;
};

class ActivationTrack : public TrackAsset {
 public:
  PlayableNode create_mixer(std::size_t input_count) const override;
};

void register_activation_track();

}  // namespace engine
