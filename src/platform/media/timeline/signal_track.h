#pragma once

#include "platform/media/timeline/timeline_asset.h"

namespace engine {

/// A track of signal markers only: it takes no clips and mixes nothing. (Any
/// track may carry markers; this one is for a receiver of its own.)
class SignalTrack : public TrackAsset {
 public:
  PlayableNode create_mixer(std::size_t input_count) const override;
};

void register_signal_track();

}  // namespace engine
