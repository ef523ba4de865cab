#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/registry/service.h"

namespace engine {

class AudioSource;

/// The global audio state: the pause of all audio, the listener volume, and
/// the sources now playing, whose play positions it moves on each frame.
class AudioSettings : public Service {
 public:
  /// While paused no source moves on; each keeps its position and stays playing.
  bool paused() const { return paused_; }
  void set_paused(bool paused) { paused_ = paused; }
  /// Listener volume, 0..1.
  float volume() const { return volume_; }
  /// Clamps into 0..1; a value that is not a number is refused with an error line.
  void set_volume(float volume);

  /// The player's own levels, 0..1, on top of the listener volume: music
  /// sources (clips with "music" in their name) and every other sound.
  /// Kept by the window in its settings, not in the progress store.
  float music_volume() const { return music_volume_; }
  float effects_volume() const { return effects_volume_; }
  /// Clamp into 0..1; a value that is not a number is refused with an error line.
  /// A change is told to the volumes listener.
  void set_music_volume(float volume);
  void set_effects_volume(float volume);
  /// Told of each change of the music or effects volume (the window saves
  /// them); empty for none.
  void set_volumes_listener(std::function<void(float music, float effects)> listener) {
    volumes_listener_ = std::move(listener);
  }

  /// Sources moved on each frame (only those playing).
  std::size_t tracked_count() const { return playing_.size(); }

  void after_late_frame(World& world) override;
  /// Not paused, full volume.
  void fresh_start(World& world) override;

 private:
  friend class AudioSource;

  void track(AudioSource& source);
  bool settle(const char* what, float volume, float& field);

  bool paused_ = false;
  float volume_ = 1.0f;
  float music_volume_ = 1.0f;
  float effects_volume_ = 1.0f;
  std::function<void(float, float)> volumes_listener_;
  std::vector<Ref<AudioSource>> playing_;
};

class Registry;
/// `Audio.paused` and `Audio.volume`.
void register_audio_globals(Registry& registry);

}  // namespace engine
