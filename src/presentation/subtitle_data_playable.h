#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/media/timeline/playable.h"

/// The per-clip behaviour of a subtitle clip: the text it shows and its tint.
class SubtitleDataPlayable : public engine::PlayableBehaviour {
 public:
  std::string text = "A Subtitle";
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
