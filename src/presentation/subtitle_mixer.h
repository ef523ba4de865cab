#pragma once

#include "platform/media/timeline/playable.h"

/// Writes the dominant subtitle clip's text and tint to the bound text label
/// on every evaluated frame, with an alpha that follows the clip weights: a
/// clip shows from weight 0.5 up and reaches its own alpha at weight 1. Keeps
/// no state between frames.
class SubtitleMixer : public engine::MixerBehaviour {
 public:
  void process_frame(const engine::PlayableNode& mixer, engine::Object* bound) override;
};
