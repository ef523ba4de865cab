#pragma once

#include "platform/media/timeline/timeline_asset.h"
#include "presentation/subtitle_data_playable.h"

/// The clip asset of a subtitle track. Its `subtitleData` is edited per clip
/// and saved with the timeline; each runtime node gets a copy of it.
class SubtitleData : public engine::ClipAsset {
 public:
  engine::PlayableNode create_node() const override;
  std::uint8_t capabilities() const override;

  SubtitleDataPlayable subtitleData;
};
