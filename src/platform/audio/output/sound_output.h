#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/output/channel_shape.h"
#include "platform/audio/output/listener.h"
#include "platform/core/handle.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace render {

/// Plays the scene's audio sources through SDL_mixer: a source that plays
/// gets a channel with its clip (looping when it loops), at its volume times
/// the listener's and its group's (music or effects); a source that pauses,
/// stops or goes away lets its channel go; the global audio pause pauses
/// every channel. Each channel plays at its source's pitch, and a spatial
/// source is panned and fades with its distance from the listener, the
/// camera. While a voice line sounds the music is lowered under it.
/// Clips are files named after the clip in the audio folder (.wav or .ogg),
/// loaded the first time a source plays them: a clip with no file, or a file
/// that does not decode, is one error line the first time and stays silent;
/// the rest play on.
class SoundOutput {
 public:
  /// Opens the audio device; without one (no sound card, a test machine)
  /// every call does nothing.
  explicit SoundOutput(std::filesystem::path audio_dir);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool open() const { return open_; }
  /// Brings the channels in line with the scene's sources.
  void update(engine::World& world);
  /// Sources that now hold a mixer channel (their clip loaded and playing or
  /// paused).
  std::size_t sounding() const;
  /// The factor the music plays at now: 1, or lower while a voice speaks.
  float music_duck() const { return duck_; }

 private:
  struct Playing {
    engine::Ref<engine::AudioSource> source;
    int channel = -1;
    int play_count = 0;
    std::uint64_t serial = 0;  // this play's claim on its channel
    bool paused = false;
    bool seen = false;
  };

  Mix_Chunk* clip(const std::string& name);
  /// True while `p` still owns its channel: a clip that ended by itself
  /// gives the channel back to the mixer, which may hand it to another play.
  bool owns_channel(const Playing& p) const;
  void start(Playing& p, engine::AudioSource& source);
  void halt(Playing& p);
  void shape(const Playing& p, const engine::AudioSource& source, const Listener& listener,
             float gain);

  std::filesystem::path audio_dir_;
  bool open_ = false;
  bool shaping_ = false;  // the device's format is the one the shaper reads
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: missing, reported
  std::vector<Playing> playing_;
  std::unique_ptr<std::array<ChannelShape, kMixerChannels>> shapes_;
  std::array<std::uint64_t, kMixerChannels> owners_{};
  std::uint64_t next_serial_ = 1;
  bool paused_all_ = false;
  float duck_ = 1.0f;
};

}  // namespace render
