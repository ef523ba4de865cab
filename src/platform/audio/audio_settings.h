#pragma once

#include <cstddef>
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

  /// Sources moved on each frame (only those playing).
  std::size_t tracked_count() const { return playing_.size(); }

  void after_late_frame(World& world) override;
  /// Not paused, full volume.
  void fresh_start(World& world) override;

 private:
  friend class AudioSource;

  void track(AudioSource& source);

  bool paused_ = false;
  float volume_ = 1.0f;
  std::vector<Ref<AudioSource>> playing_;
};

class Registry;
/// `Audio.paused` and `Audio.volume`.
void register_audio_globals(Registry& registry);

}  // namespace engine
