#include "platform/audio/output/sound_output.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace render {

namespace {

constexpr int kChannels = 32;

int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SoundOutput::SoundOutput(std::filesystem::path audio_dir) : audio_dir_(std::move(audio_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log().debug(std::string("sound: no audio device (") + SDL_GetError() +
                        "); the game plays silent");
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::log().debug(std::string("sound: cannot open audio (") + Mix_GetError() +
                        "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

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

Mix_Chunk* SoundOutput::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    return it->second;
  }
  // Looked up once: a clip that is missing or unreadable is reported the
  // first time a source plays it and stays silent after that.
  Mix_Chunk* chunk = nullptr;
  if (!name.empty()) {
    bool found = false;
    for (const char* extension : {".wav", ".ogg"}) {
      const std::filesystem::path file = audio_dir_ / (name + extension);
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

void SoundOutput::update(engine::World& world) {
  if (!open_) {
    return;
  }
  const auto* settings = world.find_service<engine::AudioSettings>();
  const bool paused_all = settings != nullptr && settings->paused();
  const float listener = settings != nullptr ? settings->volume() : 1.0f;
  if (paused_all != paused_all_) {
    paused_all_ = paused_all;
    paused_all ? Mix_Pause(-1) : Mix_Resume(-1);
  }
  for (Playing& p : playing_) {
    p.seen = false;
  }
  world.scenes().for_each_component(
      engine::ComponentReach::active_objects, [&](engine::Component& component) {
        auto* source = dynamic_cast<engine::AudioSource*>(&component);
        if (source == nullptr || !source->is_live()) {
          return true;
        }
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [&](const Playing& p) { return p.source.get() == source; });
        if (!source->is_playing() && !source->is_paused()) {
          return true;  // stopped or never started: swept below
        }
        if (it == playing_.end() || it->play_count != source->play_count()) {
          if (it != playing_.end() && it->channel >= 0) {
            Mix_HaltChannel(it->channel);
          }
          Mix_Chunk* chunk = clip(source->clip());
          Playing started{engine::Ref<engine::AudioSource>(*source), -1, source->play_count()};
          if (chunk != nullptr && source->is_playing()) {
            started.channel = Mix_PlayChannel(-1, chunk, source->loop() ? -1 : 0);
            if (paused_all_ && started.channel >= 0) {
              Mix_Pause(started.channel);
            }
          }
          if (it == playing_.end()) {
            playing_.push_back(started);
            it = playing_.end() - 1;
          } else {
            *it = started;
          }
        }
        it->seen = true;
        if (it->channel >= 0) {
          Mix_Volume(it->channel, mixer_volume(source->volume() * listener));
          if (source->is_paused() != it->paused) {
            it->paused = source->is_paused();
            it->paused ? Mix_Pause(it->channel) : Mix_Resume(it->channel);
          }
        }
        return true;
      });
  // Sources that stopped, were disabled or went away let their channel go.
  std::erase_if(playing_, [](const Playing& p) {
    if (!p.seen && p.channel >= 0) {
      Mix_HaltChannel(p.channel);
    }
    return !p.seen;
  });
}

}  // namespace render
