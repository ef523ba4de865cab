/*
 * Creates the runtime node for a subtitle clip and reports the clip features it supports.
 */
#include "presentation/subtitle_data.h"

#include <memory>

engine::PlayableNode SubtitleData::create_node() const {
  return engine::PlayableNode(std::make_unique<SubtitleDataPlayable>(subtitleData));
}

std::uint8_t SubtitleData::capabilities() const {
  return engine::kClipBlending | engine::kClipExtrapolation;
}
