/*
 * Keeps one sound's play state and position; AudioSettings calls advance() on it each frame while
 * it is in that service's list. Starting and resuming put the source in the list, whereas pausing
 * and stopping only change flags here and leave the removal to the service's next pass. Field
 * values are checked once on creation, and volume and pitch again in their setters.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;
}  // namespace

// Play state, play count and position keep their defaults. Copying tracked_ would make track()
// skip the copy, so it would never move on; a fresh awoken_ lets the copy play on its own first
// enable.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      play_on_awake_(other.play_on_awake_),
      length_(other.length_),
      pitch_(other.pitch_),
      spatial_(other.spatial_),
      range_(other.range_) {}

void AudioSource::set_volume(float volume) {
  // Must come before the clamp: NaN fails both of its comparisons and would pass through
  // unchanged.
  if (!std::isfinite(volume)) {
    log().error(describe() + ": volume " + number_text(volume) + " is not a finite number; kept " +
                number_text(volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
  if (!std::isfinite(pitch)) {
    log().error(describe() + ": pitch " + number_text(pitch) + " is not a finite number; kept " +
                number_text(pitch_));
    return;
  }
  pitch_ = std::clamp(pitch, kLowestPitch, kHighestPitch);
}

void AudioSource::play() {
  ++play_count_;
  if (!is_live()) {
    log().debug(describe() + ": play ignored, the source is not live");
    return;
  }
  world().service<AudioSettings>().track(*this);
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
}

void AudioSource::pause() {
  // Only a playing source can become paused, so pausing a stopped one does not let unpause() start
  // it.
  if (playing_) {
    playing_ = false;
    paused_ = true;
  }
}

void AudioSource::unpause() {
  if (paused_ && is_live()) {
    // The source may have left the list while paused, so it is listed again; if it is still there,
    // track() does nothing.
    world().service<AudioSettings>().track(*this);
    paused_ = false;
    playing_ = true;
  }
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
}

void AudioSource::advance(float seconds) {
  position_ += seconds * pitch_;
  // A length of 0 has no end, so the position just keeps growing.
  if (length_ <= 0.0f || position_ < length_) {
    return;
  }
  if (loop_) {
    // Keeps the overshoot so the loop stays in time: with length 2, a position of 2.2 becomes 0.2.
    // It also copes with a step longer than the whole clip.
    position_ = std::fmod(position_, length_);
  } else {
    stop();
  }
}

void AudioSource::on_created() {
  // Scene data writes the fields directly; settle them once here.
  if (!std::isfinite(volume_)) {
    log().error(describe() + ": volume " + number_text(volume_) +
                " is not a finite number; using 1");
    volume_ = 1.0f;
  }
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  if (!std::isfinite(pitch_)) {
    log().error(describe() + ": pitch " + number_text(pitch_) + " is not a finite number; using 1");
    pitch_ = 1.0f;
  }
  pitch_ = std::clamp(pitch_, kLowestPitch, kHighestPitch);
  if (!std::isfinite(range_) || range_ <= 0.0f) {
    log().error(describe() + ": range " + number_text(range_) +
                " is not a distance in metres; using 40");
    range_ = 40.0f;
  }
  // A NaN length would fail both comparisons in advance() and end a non-looping sound on its first
  // step.
  if (!std::isfinite(length_) || length_ < 0.0f) {
    log().error(describe() + ": length " + number_text(length_) +
                " is not a duration in seconds; using 0 (plays until stopped)");
    length_ = 0.0f;
  }
}

void AudioSource::on_enabled() {
  // Only the first enable counts, even if play_on_awake_ is off at that time; enabling the source
  // again later does not replay it.
  if (!awoken_) {
    awoken_ = true;
    if (play_on_awake_) {
      play();
    }
  }
}

void AudioSource::on_disabled() {
  // This clears the paused state too, so unpause() after a later enable does nothing.
  stop();
}

void register_audio_source(Registry& registry) {
  registry.component<AudioSource>("AudioSource")
      .shortcut("audio")
      .field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("volume", &AudioSource::volume_,
             [](AudioSource& source, float v) { source.set_volume(v); })
      .field("playOnAwake", &AudioSource::play_on_awake_)
      .field("length", &AudioSource::length_)
      .field("pitch", &AudioSource::pitch_,
             [](AudioSource& source, float v) { source.set_pitch(v); })
      .field("spatial", &AudioSource::spatial_)
      .field("range", &AudioSource::range_)
      .property("playing", &AudioSource::is_playing)
      .property("paused", &AudioSource::is_paused)
      .property("playCount", &AudioSource::play_count)
      .handler("Play", &AudioSource::play)
      .handler("Pause", &AudioSource::pause)
      .handler("UnPause", &AudioSource::unpause)
      .handler("Stop", &AudioSource::stop);
}

}  // namespace engine
