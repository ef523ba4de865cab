#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {

class Registry;
class AudioSettings;

/// A sound on an object. Its play position moves on in real time while it
/// plays and audio is not paused; a non-looping source with a length stops by
/// itself at the end. Disabling the source stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// Copies the fields; the copy starts stopped.
  AudioSource(const AudioSource& other);

  const std::string& clip() const { return clip_; }
  void set_clip(std::string clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  /// 0..1.
  float volume() const { return volume_; }
  /// Clamps into 0..1; a value that is not a number is refused with an error line.
  void set_volume(float volume);
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool play_on_awake) { play_on_awake_ = play_on_awake; }
  /// Seconds; 0 plays until stopped.
  float length() const { return length_; }
  /// Playback rate, 0.25..4: 2 plays an octave up and twice as fast.
  float pitch() const { return pitch_; }
  /// Clamps into 0.25..4; a value that is not a number is refused with an error line.
  void set_pitch(float pitch);
  /// Placed in the 3D scene: panned and fading with its distance from the
  /// listener (the camera). Off: heard the same everywhere (music, voices, UI).
  bool spatial() const { return spatial_; }
  void set_spatial(bool spatial) { spatial_ = spatial; }
  /// Metres from the listener at which a spatial source has faded out.
  float range() const { return range_; }

  /// Starts from the beginning; counted in play_count() even when the source
  /// is not live, but only a live source starts playing.
  void play();
  /// Holds the position; unpause() goes on from there.
  void pause();
  void unpause();
  /// Stops and rewinds.
  void stop();

  /// True from play() until stop, pause or the end; global pause leaves it true.
  bool is_playing() const { return playing_; }
  /// True after pause() until unpause(), play() or stop().
  bool is_paused() const { return paused_; }
  /// Times play() was called.
  int play_count() const { return play_count_; }
  /// Seconds from the start of the clip.
  float position() const { return position_; }

  void on_created() override;
  void on_enabled() override;
  void on_disabled() override;

 private:
  friend void register_audio_source(Registry& registry);
  friend class AudioSettings;

  /// Moves the position on by `seconds` of real time, wrapping or stopping at the end.
  void advance(float seconds);

  std::string clip_;           // "clip"
  bool loop_ = false;          // "loop"
  float volume_ = 1.0f;        // "volume"
  bool play_on_awake_ = true;  // "playOnAwake"
  float length_ = 0.0f;        // "length"
  float pitch_ = 1.0f;         // "pitch"
  bool spatial_ = false;       // "spatial"
  float range_ = 40.0f;        // "range"

  bool playing_ = false;
  bool paused_ = false;
  bool awoken_ = false;
  bool tracked_ = false;  // in AudioSettings' list of playing sources
  int play_count_ = 0;
  float position_ = 0.0f;
};

void register_audio_source(Registry& registry);

}  // namespace engine
