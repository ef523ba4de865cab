#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace render {

/// Plays the scene's audio sources through SDL_mixer: a source that plays
/// gets a channel with its clip (looping when it loops), at its volume times
/// the listener's; a source that pauses, stops or goes away lets its channel
/// go; the global audio pause pauses every channel. Clips are files named
/// after the clip in the audio folder (.wav or .ogg), loaded the first time a
/// source plays them: a clip with no file, or a file that does not decode, is
/// one error line the first time and stays silent; the rest play on.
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

 private:
  struct Playing {
    engine::Ref<engine::AudioSource> source;
    int channel = -1;
    int play_count = 0;
    bool paused = false;
    bool seen = false;
  };

  Mix_Chunk* clip(const std::string& name);

  std::filesystem::path audio_dir_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: missing, reported
  std::vector<Playing> playing_;
  bool paused_all_ = false;
};

}  // namespace render
