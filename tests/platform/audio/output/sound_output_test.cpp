// The window build's sound on SDL's dummy audio device, which mixes on its
// own thread as a sound card's driver would, so no sound card is needed:
// clips that are missing or are not audio, and the main thread starting,
// pausing, turning and halting channels while the device mixes.

#include "platform/audio/output/sound_output.h"

#include "platform/audio/output/mix_recorder.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

/// `seconds` of a tone (440 Hz unless told): 16-bit mono PCM at 22050 Hz.
void write_tone_wav(const std::filesystem::path& file, double seconds = 0.1, double hz = 440.0) {
  constexpr std::uint32_t kRate = 22050;
  const auto kSamples = static_cast<std::uint32_t>(kRate * seconds);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + kSamples * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, kSamples * 2);
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    put16(out, static_cast<std::uint16_t>(
                   static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * hz * t))));
  }
}

class SoundOutputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Before SDL opens audio: the dummy device needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineTest::SetUp();
    write_tone_wav(audio_.path() / "tone.wav");
    std::ofstream(audio_.path() / "broken.ogg", std::ios::binary)
        << "these bytes are not audio in any format";
  }

  engine::AudioSource& source(const std::string& name, const std::string& clip, bool loop) {
    engine::Object& object = world().create_object(name);
    auto& s = object.add_component<engine::AudioSource>();
    s.set_play_on_awake(false);
    s.set_clip(clip);
    s.set_loop(loop);
    return s;
  }

  testing_support::TempDir audio_;
};

TEST_F(SoundOutputTest, AMissingOrCorruptClipIsOneErrorLineAndTheOthersStillPlay) {
  render::SoundOutput sound(audio_.path());
  ASSERT_TRUE(sound.open()) << "SDL's dummy audio device did not open: " << SDL_GetError();
  auto& good = source("Good", "tone", true);
  auto& broken = source("Broken", "broken", true);
  auto& missing = source("Missing", "no_such_clip", true);
  step();

  // Each played three times over: the lines come once per clip, not per play.
  for (int round = 0; round < 3; ++round) {
    good.play();
    broken.play();
    missing.play();
    step();
    sound.update(world());
    EXPECT_EQ(sound.sounding(), 1u) << "only the good clip holds a channel (round " << round << ")";
  }

  EXPECT_EQ(errors(), 2u);
  const std::string folder = audio_.path().string();
  EXPECT_EQ(engine::log().count_containing("no clip \"no_such_clip\" in " + folder,
                                           engine::LogLevel::error),
            1u);
  const std::string broken_file = (audio_.path() / "broken.ogg").string();
  const auto lines = engine::log().lines();
  int broken_lines = 0;
  for (const auto& line : lines) {
    if (line.text.find(broken_file + ": ") != std::string::npos) {
      ++broken_lines;
      // The decoder's reason follows the file's name.
      EXPECT_GT(line.text.size(), broken_file.size() + 2 + std::string("; clip").size() + 20)
          << line.text;
      EXPECT_NE(line.text.find("clip \"broken\" plays silent"), std::string::npos) << line.text;
    }
  }
  EXPECT_EQ(broken_lines, 1);
  EXPECT_FALSE(logged("tone")) << "the good clip is not reported";

  // The game goes on: the good clip stops and plays again as asked.
  good.stop();
  step();
  sound.update(world());
  EXPECT_EQ(sound.sounding(), 0u);
  good.play();
  step();
  sound.update(world());
  EXPECT_EQ(sound.sounding(), 1u);
}

TEST_F(SoundOutputTest, ASourceWithNoClipIsSilentWithoutALine) {
  render::SoundOutput sound(audio_.path());
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  source("Unset", "", false).play();
  step();
  sound.update(world());
  EXPECT_EQ(sound.sounding(), 0u);
  EXPECT_EQ(errors(), 0u);
}

// The device's thread mixes the channels while this thread starts, pauses,
// turns, resumes and halts them through SDL_mixer, as the window's frame
// loop does; under ThreadSanitizer the two threads meet here.
TEST_F(SoundOutputTest, TheMainThreadDrivesChannelsWhileTheDeviceMixes) {
  render::SoundOutput sound(audio_.path());
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  auto* settings = world().find_service<engine::AudioSettings>();
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 6; ++i) {
    sources.push_back(&source("Voice_" + std::to_string(i), "tone", i % 2 == 0));
  }
  step();
  // Counted on the device's thread after each buffer it mixes.
  static std::atomic<int> mixed{0};
  mixed = 0;
  Mix_SetPostMix([](void*, Uint8*, int) { mixed.fetch_add(1); }, nullptr);
  std::size_t most = 0;
  // Four hundred changes, and on until the device has mixed a few buffers
  // meanwhile (it mixes one every 23 ms).
  for (int i = 0; i < 400 || (mixed.load() < 4 && i < 100000); ++i) {
    engine::AudioSource& s = *sources[static_cast<std::size_t>(i) % sources.size()];
    switch (i % 5) {
      case 0:
        s.play();
        break;
      case 1:
        s.pause();
        break;
      case 2:
        s.set_volume(static_cast<float>(i % 10) / 10.0f);
        s.unpause();
        break;
      case 3:
        s.stop();
        break;
      default:
        if (settings != nullptr) {
          settings->set_paused(!settings->paused());
          settings->set_volume(static_cast<float>(i % 7) / 7.0f);
        }
        s.play();
        break;
    }
    step();
    sound.update(world());
    most = std::max(most, sound.sounding());
    if (i % 20 == 0) {
      SDL_Delay(2);  // lets the device's thread take its turn
    }
  }
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_GE(mixed.load(), 4) << "the device mixed while the channels changed";
  EXPECT_GT(most, 1u) << "several channels mixed at once";
  for (auto* s : sources) {
    s->stop();
  }
  step();
  sound.update(world());
  EXPECT_EQ(sound.sounding(), 0u);
  EXPECT_EQ(errors(), 0u);
}

/// Root mean square of the recording from `from` frames on, 0..1.
double loudness(const std::vector<std::int16_t>& mix, std::size_t from) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t i = 2 * from; i < mix.size(); ++i, ++n) {
    sum += (mix[i] / 32768.0) * (mix[i] / 32768.0);
  }
  return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// A voice line lowers the music while the mixer still plays it (a voice
// source keeps "playing" after its clip ends), and the music comes back.
TEST_F(SoundOutputTest, TheMusicGoesUnderAVoiceLineAndComesBackAfterIt) {
  write_tone_wav(audio_.path() / "music_loop.wav", 1.0, 220.0);
  write_tone_wav(audio_.path() / "voice_line.wav", 0.4, 660.0);
  render::SoundOutput sound(audio_.path());
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  auto& music = source("Music", "music_loop", true);
  auto& voice = source("Voice", "voice_line", false);
  voice.stop();  // it woke playing, before its playOnAwake was turned off
  step();
  music.play();
  const auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      step();
      sound.update(world());
      SDL_Delay(16);
    }
  };
  run(0.2);
  EXPECT_FLOAT_EQ(sound.music_duck(), 1.0f);
  voice.play();
  run(0.25);
  EXPECT_NEAR(sound.music_duck(), 0.35f, 0.01f) << "while the line speaks";
  run(1.6);
  EXPECT_TRUE(voice.is_playing()) << "the source itself does not stop";
  EXPECT_FLOAT_EQ(sound.music_duck(), 1.0f) << "after the line";
}

// The player's music and effects levels scale what is heard of each.
TEST_F(SoundOutputTest, TheMusicAndEffectsLevelsScaleTheirOwnSourcesOnly) {
  write_tone_wav(audio_.path() / "music_loop.wav", 1.0, 220.0);
  write_tone_wav(audio_.path() / "engine.wav", 1.0, 330.0);
  render::SoundOutput sound(audio_.path());
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  auto& settings = world().service<engine::AudioSettings>();
  auto& music = source("Music", "music_loop", true);
  auto& engine_loop = source("Engine", "engine", true);
  step();
  sound.update(world());
  render::MixRecorder recorder;
  struct Case {
    float music, effects;
    bool music_on, effects_on;
    bool heard;
  };
  for (const Case c : {Case{1, 1, true, true, true}, Case{0, 1, true, false, false},
                       Case{0, 1, true, true, true}, Case{1, 0, false, true, false},
                       Case{1, 0, true, false, true}, Case{0, 0, true, true, false}}) {
    SCOPED_TRACE("music " + std::to_string(c.music) + ", effects " + std::to_string(c.effects) +
                 (c.music_on ? ", music playing" : "") + (c.effects_on ? ", engine playing" : ""));
    settings.set_music_volume(c.music);
    settings.set_effects_volume(c.effects);
    c.music_on ? music.play() : music.stop();
    c.effects_on ? engine_loop.play() : engine_loop.stop();
    step();
    sound.update(world());
    SDL_Delay(120);  // what was mixed before the change plays out
    const std::size_t from = recorder.frames();
    SDL_Delay(150);
    const double level = loudness(recorder.samples(), from);
    if (c.heard) {
      EXPECT_GT(level, 0.05);
    } else {
      EXPECT_LT(level, 0.001);
    }
  }
}

}  // namespace
