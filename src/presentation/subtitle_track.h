#pragma once

#include "platform/media/timeline/timeline_asset.h"

/// A timeline track of subtitles: it binds to an object with a text label and
/// takes `SubtitleData` clips only.
class SubtitleTrack : public engine::TrackAsset {
 public:
  /// A mixer node whose behaviour is a new SubtitleMixer, one input per clip.
  engine::PlayableNode create_mixer(std::size_t input_count) const override;
};

/// Registers SubtitleTrack (its mixer: SubtitleMixer) and SubtitleData (its
/// behaviour SubtitleDataPlayable, as `subtitleData.text` and
/// `subtitleData.color`) as timeline types.
void register_subtitle_track();
