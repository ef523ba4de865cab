/*
 * Keeps SDL_mixer's channels in step with the audio sources of the scene. Each update walks the
 * active sources, starts a play for a new or replayed one, sets volume, pitch and pan, and then
 * drops the entries that the walk did not see. A play claims its channel with a serial number,
 * because the mixer reuses a channel as soon as its clip ends. Loaded clips and channel shapes are
 * also read by the audio thread, so they must outlive the plays that use them. Without an open
 * device, update and the destructor return at once.
 */
#include "platform/audio/output/sound_output.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"

namespace render {

namespace {

// While a voice line sounds the music drops to this share, quickly, and
// comes back slowly after it.
constexpr float kDuckedMusic = 0.35f;
constexpr float kDuckPerSecond = 4.0f;
constexpr float kRecoverPerSecond = 1.2f;

// Clamps first, so gains multiplied past 1 stay at the mixer's maximum; 0.5 becomes 64 of 128.
int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The name alone decides the group, and the word may stand anywhere in it: "boss_music_2" is
// music.
bool is_music(const std::string& clip) {
  return clip.find("music") != std::string::npos;
}

// Searching backwards from position 0 can match only at the start, so "voice_intro" counts and
// "old_voice_1" does not.
bool is_voice(const std::string& clip) {
  return clip.rfind("voice_", 0) == 0;
}

// Called by the mixer on the audio thread; `data` is the shape that start registered, and `len`
// counts bytes, not samples.
void shape_channel(int, void* stream, int len, void* data) {
  fill_shaped(*static_cast<ChannelShape*>(data), static_cast<std::int16_t*>(stream),
              static_cast<std::size_t>(len));
}

}  // namespace

SoundOutput::SoundOutput(std::filesystem::path audio_dir)
    : audio_dir_(std::move(audio_dir)),
      shapes_(std::make_unique<std::array<ChannelShape, kMixerChannels>>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log().debug(std::string("sound: no audio device (") + SDL_GetError() +
                        "); the game plays silent");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::log().debug(std::string("sound: cannot open audio (") + Mix_GetError() +
                        "); the game plays silent");
    // With open_ still false the destructor does nothing, so the subsystem has to be shut down
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // One channel for each entry of shapes_ and owners_, so a channel number indexes both.
  Mix_AllocateChannels(kMixerChannels);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Pitch and pan read the clips as 16-bit stereo; a device that took
  // another format plays them unshaped (at their own pitch, centred).
  shaping_ = format == AUDIO_S16SYS && channels == 2;
  if (!shaping_) {
    engine::log().debug("sound: the device is not 16-bit stereo; pitch and panning are off");
  }
  open_ = true;
}

// The order matters: channels stop before their clips are freed, as the audio thread reads the
// samples, and the clips are freed while the mixer is still open.
SoundOutput::~SoundOutput() {
  if (!open_) {
    return;
  }
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_) {
    if (chunk != nullptr) {
      Mix_FreeChunk(chunk);
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Tries .wav before .ogg and stops at the first file that exists, so a .wav that fails to load is
// not replaced by an .ogg beside it. The chunk belongs to clips_ and callers must not free it.
Mix_Chunk* SoundOutput::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    return it->second;
  }
  // Looked up once: a clip that is missing or unreadable is reported the
  // first time a source plays it and stays silent after that.
  Mix_Chunk* chunk = nullptr;
  // An empty name is remembered as null without an error line.
  if (!name.empty()) {
    bool found = false;
    for (const char* extension : {".wav", ".ogg"}) {
      const std::filesystem::path file = audio_dir_ / (name + extension);
      // With an error code the check reports a file system error as "not a file" instead of
      // throwing.
      std::error_code ignored;
      if (std::filesystem::is_regular_file(file, ignored)) {
        found = true;
        chunk = Mix_LoadWAV(file.string().c_str());
        if (chunk == nullptr) {
          engine::log().error("sound: " + file.string() + ": " + Mix_GetError() + "; clip \"" +
                              name + "\" plays silent");
        }
        break;
      }
    }
    if (!found) {
      engine::log().error("sound: no clip \"" + name + "\" in " + audio_dir_.string() +
                          " (neither " + name + ".wav nor " + name + ".ogg); it plays silent");
    }
  }
  clips_.emplace(name, chunk);
  return chunk;
}

std::size_t SoundOutput::sounding() const {
  return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(),
                                                [](const Playing& p) { return p.channel >= 0; }));
}

// If play 5 ends on channel 3 and play 8 is given that channel, owners_[3] is 8 and play 5 no
// longer matches. Serials start at 1, so 0 marks a channel without an owner.
bool SoundOutput::owns_channel(const Playing& p) const {
  return p.channel >= 0 && owners_[static_cast<std::size_t>(p.channel)] == p.serial;
}

// Stops the mixer only while the claim holds; otherwise it would cut off another source's sound.
// Harmless on an entry without a channel.
void SoundOutput::halt(Playing& p) {
  if (owns_channel(p)) {
    Mix_HaltChannel(p.channel);
    owners_[static_cast<std::size_t>(p.channel)] = 0;
  }
  p.channel = -1;
}

// Records play_count before anything can fail, so a source whose clip is missing or finds no
// channel is not started again on every update, only when its count changes.
void SoundOutput::start(Playing& p, engine::AudioSource& source) {
  halt(p);
  p.play_count = source.play_count();
  p.paused = false;
  p.serial = next_serial_++;
  Mix_Chunk* chunk = clip(source.clip());
  if (chunk == nullptr || !source.is_playing()) {
    return;
  }
  // Started silent: the volume and the shape are set before it is heard.
  const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
  // The mixer answers -1 when no channel is free; the upper bound protects the fixed-size arrays.
  if (channel < 0 || channel >= kMixerChannels) {
    if (channel >= 0) {
      Mix_HaltChannel(channel);
    }
    return;
  }
  Mix_Volume(channel, 0);
  p.channel = channel;
  owners_[static_cast<std::size_t>(channel)] = p.serial;
  if (shaping_) {
    // The device's thread does not touch this shape until the effect is
    // registered (which takes the audio lock); the channel's previous
    // effect went when its previous play ended.
    ChannelShape& shape = (*shapes_)[static_cast<std::size_t>(channel)];
    // Points into the clip's own buffer without copying. Mix_LoadWAV has converted it to the
    // device's format, which is 16-bit stereo whenever shaping_ is set.
    shape.samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // alen is in bytes and a stereo frame takes 4, so 176400 bytes are 44100 frames.
    shape.frames = chunk->alen / (2 * sizeof(std::int16_t));
    shape.loop = source.loop();
    shape.at = 0.0;
    shape.pitch = source.pitch();
    shape.left = 1.0f;
    shape.right = 1.0f;
    Mix_RegisterEffect(channel, shape_channel, nullptr, &shape);
  }
  // The global pause reached only the channels active at that moment, so one started during it is
  // paused here.
  if (paused_all_) {
    Mix_Pause(channel);
  }
}

// The channel must be valid, as it is used as an index. Distance fading goes through the mixer
// volume and so works without shaping, while pitch and pan need it. A gain of 0.8 at a placement
// gain of 0.5 gives 0.4, mixer volume 51.
void SoundOutput::shape(const Playing& p, const engine::AudioSource& source,
                        const Listener& listener, float gain) {
  StereoGain sides;
  if (source.spatial()) {
    const Placement placement = place(listener, source.object().position(), source.range());
    gain *= placement.gain;
    sides = pan_gain(placement.pan);
  }
  Mix_Volume(p.channel, mixer_volume(gain));
  if (shaping_) {
    ChannelShape& shape = (*shapes_)[static_cast<std::size_t>(p.channel)];
    shape.pitch = source.pitch();
    shape.left = sides.left;
    shape.right = sides.right;
  }
}

void SoundOutput::update(engine::World& world) {
  if (!open_) {
    return;
  }
  // Without the settings service everything plays unpaused at full level.
  const auto* settings = world.find_service<engine::AudioSettings>();
  const bool paused_all = settings != nullptr && settings->paused();
  const float listener_volume = settings != nullptr ? settings->volume() : 1.0f;
  const float music_volume = settings != nullptr ? settings->music_volume() : 1.0f;
  const float effects_volume = settings != nullptr ? settings->effects_volume() : 1.0f;
  if (paused_all != paused_all_) {
    paused_all_ = paused_all;
    paused_all ? Mix_Pause(-1) : Mix_Resume(-1);
  }
  const Listener listener = find_listener(world);
  for (Playing& p : playing_) {
    p.seen = false;
  }
  bool voice_sounding = false;
  // Music waits until the walk is over, because a voice line found later still changes duck_.
  // Indexes stay valid when the vector reallocates; pointers to its entries would not.
  std::vector<std::pair<std::size_t, engine::AudioSource*>> music;  // playing_ grows meanwhile
  world.scenes().for_each_component(
      engine::ComponentReach::active_objects, [&](engine::Component& component) {
        auto* source = dynamic_cast<engine::AudioSource*>(&component);
        if (source == nullptr || !source->is_live()) {
          return true;
        }
        if (!source->is_playing() && !source->is_paused()) {
          return true;  // stopped or never started: swept below
        }
        // A destroyed source reads as null through its handle, so its old entry cannot match a new
        // source at the same address.
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [&](const Playing& p) { return p.source.get() == source; });
        if (it == playing_.end()) {
          playing_.push_back({engine::Ref<engine::AudioSource>(*source)});
          it = playing_.end() - 1;
          start(*it, *source);
        } else if (it->play_count != source->play_count()) {
          // Played again since the last update: the old play is halted and the clip starts from
          // its beginning.
          start(*it, *source);
        }
        it->seen = true;
        if (it->channel >= 0 && !owns_channel(*it)) {
          it->channel = -1;  // its clip ended and the mixer gave the channel away
        }
        if (it->channel < 0) {
          return true;
        }
        if (source->is_paused() != it->paused) {
          it->paused = source->is_paused();
          it->paused ? Mix_Pause(it->channel) : Mix_Resume(it->channel);
        }
        // Tested before the voice check, so a clip that matches both counts as music and lowers
        // nothing.
        if (is_music(source->clip())) {
          music.emplace_back(static_cast<std::size_t>(it - playing_.begin()), source);
          return true;
        }
        // Mix_Playing also reports paused channels, hence the separate pause test; a line that has
        // ended no longer holds the music down.
        if (is_voice(source->clip()) && !it->paused && Mix_Playing(it->channel) != 0) {
          voice_sounding = true;
        }
        shape(*it, *source, listener, source->volume() * listener_volume * effects_volume);
        return true;
      });
  // The music goes under a voice line at once and comes back slowly.
  const float seconds = world.time().unscaled_delta_time();
  const float duck_to = voice_sounding && !paused_all_ ? kDuckedMusic : 1.0f;
  // The max and min stop the fade at its target. With updates 0.1 s apart, 1 goes to 0.6 and then
  // 0.35; after the voice it climbs to 0.47, 0.59 and so on.
  duck_ = duck_to < duck_ ? std::max(duck_to, duck_ - kDuckPerSecond * seconds)
                          : std::min(duck_to, duck_ + kRecoverPerSecond * seconds);
  // Must run before the sweep below, which shifts the entries these indexes name.
  for (auto& [index, source] : music) {
    shape(playing_[index], *source, listener,
          source->volume() * listener_volume * music_volume * duck_);
  }
  // Sources that stopped, were disabled or went away let their channel go.
  std::erase_if(playing_, [this](Playing& p) {
    if (!p.seen) {
      halt(p);
    }
    return !p.seen;
  });
}

}  // namespace render
