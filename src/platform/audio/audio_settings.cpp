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

bool AudioSettings::settle(const char* what, float volume, float& field) {
  if (!std::isfinite(volume)) {
    log().error(std::string("Audio: ") + what + " " + number_text(volume) +
                " is not a finite number; kept " + number_text(field));
    return false;
  }
  const float settled = std::clamp(volume, 0.0f, 1.0f);
  if (settled == field) {
    return false;
  }
  field = settled;
  return true;
}

void AudioSettings::set_music_volume(float volume) {
  if (settle("music volume", volume, music_volume_) && volumes_listener_) {
    volumes_listener_(music_volume_, effects_volume_);
  }
}

void AudioSettings::set_effects_volume(float volume) {
  if (settle("effects volume", volume, effects_volume_) && volumes_listener_) {
    volumes_listener_(music_volume_, effects_volume_);
  }
}

void AudioSettings::track(AudioSource& source) {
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
  registry.global("Audio", "musicVolume", [](World& w) {
    return global_service<AudioSettings>(w, "Audio.musicVolume", "audio settings").music_volume();
  });
  registry.global("Audio", "effectsVolume", [](World& w) {
    return global_service<AudioSettings>(w, "Audio.effectsVolume", "audio settings")
        .effects_volume();
  });
}

}  // namespace engine
