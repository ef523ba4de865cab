/*
 * Moves the playing sources on once a frame. A source joins the list through track() when it
 * starts or resumes, and leaves it in the late-frame pass once it has stopped or its object is
 * gone, so stopping a source needs no search of the list.
 */
#include "platform/audio/audio_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/registry/global_service.h"
#include "platform/core/world/world.h"

namespace engine {

void AudioSettings::set_volume(float volume) {
  if (!std::isfinite(volume)) {
    log().error("Audio: volume " + number_text(volume) + " is not a finite number; kept " +
                number_text(volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSettings::track(AudioSource& source) {
  // The flag keeps a source replayed within a frame from being listed twice, which would move it
  // on at double speed.
  if (!source.tracked_) {
    source.tracked_ = true;
    playing_.emplace_back(&source);
  }
}

void AudioSettings::fresh_start(World& /*world*/) {
  paused_ = false;
  volume_ = 1.0f;
}

void AudioSettings::after_late_frame(World& world) {
  // Audio plays in real time: a time scale of 0 does not hold it.
  const float seconds = world.time().unscaled_delta_time();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    AudioSource* source = playing_[i].get();
    if (source == nullptr) {
      continue;
    }
    if (source->playing_ && !paused_) {
      source->advance(seconds);
    }
    // Tested again because advance() may just have stopped the source. Those still playing slide
    // down over the gaps, keeping their order; clearing tracked_ lets a later play() list the
    // source again.
    if (source->playing_) {
      playing_[kept++] = playing_[i];
    } else {
      source->tracked_ = false;
    }
  }
  playing_.resize(kept);
}

}  // namespace engine

namespace engine {

void register_audio_globals(Registry& registry) {
  registry.global("Audio", "paused", [](World& w) {
    return global_service<AudioSettings>(w, "Audio.paused", "audio settings").paused();
  });
  registry.global("Audio", "volume", [](World& w) {
    return global_service<AudioSettings>(w, "Audio.volume", "audio settings").volume();
  });
}

}  // namespace engine
