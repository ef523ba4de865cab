// The machines' sound as the player hears it: the real game plays a
// walkthrough of level 3 in real time on SDL's dummy audio device, which
// mixes on its own thread as a sound card's driver would, and everything
// mixed is recorded. The dump truck idles, drives off, stops, raises its
// tipper, stops again and backs up; the recording is then cut by what the
// truck was doing and measured band by band: the engine's low band against
// the throttle, the hydraulic whine's band against the tipper's motion, the
// reverse beeper's tone against reversing. Set ROADWORKS_MIX_WAV to a file
// name to keep the recording.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/app_world.h"
#include "app/protocol/command_table.h"
#include "app/registration.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "controls/hydraulic_sound.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/output/mix_recorder.h"
#include "platform/audio/output/sound_output.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "platform/vehicle/sound/engine_sound.h"
#include "platform/vehicle/vehicle.h"

namespace {

constexpr const char* kTruck = "/Levels/Level_3/DumpTruck";

// Level 3's truck starts at (-2, 0, 0) facing +z with its control panel up.
constexpr const char* kWalk = R"({
  "about": "the dump truck idles, drives off, stops, tips, stops and backs up",
  "scene": "GamePlay",
  "prefs": {"level": 2},
  "steps": [
    {"do": "click", "path": "/Canvas/Objective_Panels/Objective_Panel_3/OK"},
    {"do": "wait", "seconds": 2.5},
    {"do": "drive", "vehicle": "/Levels/Level_3/DumpTruck", "to": [-2, 0, 30], "max_seconds": 20},
    {"do": "wait", "seconds": 2},
    {"do": "call", "path": "/Levels/Level_3/DumpTruck/ControlPanel:RotateController_Truck",
     "method": "RotateBoolTrue_2_Truck"},
    {"do": "wait", "seconds": 2.5},
    {"do": "call", "path": "/Levels/Level_3/DumpTruck/ControlPanel:RotateController_Truck",
     "method": "RotateBoolFalse_2_Truck"},
    {"do": "wait", "seconds": 2},
    {"do": "drive", "vehicle": "/Levels/Level_3/DumpTruck", "to": [-2, 0, 24], "max_seconds": 15},
    {"do": "wait", "seconds": 1}
  ],
  "result": "complete"
})";

/// What the truck did in one frame, and where the recording stood then.
struct FrameState {
  std::size_t at = 0;  // recorded frames when the frame's sound was sent
  float throttle = 0.0f;
  float speed = 0.0f;
  bool hoist_moving = false;
  bool reversing = false;
};

/// Sends each frame's sound to the device and keeps the game to the wall
/// clock, so the device mixes each frame's sound in its own time.
class RealTimeSound : public engine::FrameObserver {
 public:
  RealTimeSound(render::SoundOutput& sound, render::MixRecorder& recorder, float dt)
      : sound_(sound), recorder_(recorder), dt_(dt), start_(Clock::now()) {}

  void frame_begins(engine::World&) override {}
  void frame_ended(engine::World& world) override {
    sound_.update(world);
    FrameState state;
    state.at = recorder_.frames();
    if (auto* truck = world.scenes().find(kTruck)) {
      if (auto* vehicle = truck->get_component<engine::Vehicle>()) {
        state.throttle = vehicle->throttle();
        state.speed = vehicle->speed_kmh();
        state.reversing = vehicle->throttle() < 0.0f || vehicle->speed_kmh() < -0.5f;
      }
      if (auto* hoist = truck->find("Sounds/Hoist_Hydraulics")) {
        if (auto* part = hoist->get_component<HydraulicSound>()) {
          state.hoist_moving = part->moving();
        }
      }
    }
    frames_.push_back(state);
    ++count_;
    std::this_thread::sleep_until(
        start_ + std::chrono::duration_cast<Clock::duration>(
                     std::chrono::duration<double>(static_cast<double>(count_) * dt_)));
  }

  const std::vector<FrameState>& frames() const { return frames_; }

 private:
  using Clock = std::chrono::steady_clock;
  render::SoundOutput& sound_;
  render::MixRecorder& recorder_;
  double dt_;
  Clock::time_point start_;
  long count_ = 0;
  std::vector<FrameState> frames_;
};

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * M_PI / static_cast<double>(len);
    const std::complex<double> turn(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= turn;
      }
    }
  }
}

/// The recording between two frames, measured in 4096-sample blocks of the
/// left and right channels summed.
struct Bands {
  double low = 0.0;       // 30..700 Hz: the engine
  double centroid = 0.0;  // Hz, the low band's centre of power: the engine's pitch
  double whine = 0.0;     // 1400..3000 Hz: the hydraulic pump
  double beep = 0.0;      // 1085..1115 Hz: the reverse beeper
  int blocks = 0;
};

Bands measure(const std::vector<std::int16_t>& samples, int rate, std::size_t from,
              std::size_t to) {
  constexpr std::size_t kBlock = 4096;
  Bands bands;
  double weighted = 0.0;
  const double hz_per_bin = static_cast<double>(rate) / kBlock;
  for (std::size_t start = from; start + kBlock <= to && 2 * (start + kBlock) <= samples.size();
       start += kBlock) {
    std::vector<std::complex<double>> block(kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kBlock);
      const double mono =
          (samples[2 * (start + i)] + samples[2 * (start + i) + 1]) / (2.0 * 32768.0);
      block[i] = mono * hann;
    }
    fft(block);
    for (std::size_t bin = 1; bin < kBlock / 2; ++bin) {
      const double hz = static_cast<double>(bin) * hz_per_bin;
      const double power = std::norm(block[bin]);
      if (hz >= 30.0 && hz <= 700.0) {
        bands.low += power;
        weighted += power * hz;
      }
      if (hz >= 1400.0 && hz <= 3000.0) {
        bands.whine += power;
      }
      if (hz >= 1085.0 && hz <= 1115.0) {
        bands.beep += power;
      }
    }
    ++bands.blocks;
  }
  if (bands.blocks > 0) {
    bands.centroid = bands.low > 0.0 ? weighted / bands.low : 0.0;
    bands.low /= bands.blocks;
    bands.whine /= bands.blocks;
    bands.beep /= bands.blocks;
  }
  return bands;
}

/// The longest run of frames for which `holds` is true, trimmed by `trim`
/// frames at each end (the engine takes a moment to answer, the device
/// plays a buffer behind), as a stretch of the recording.
template <class Holds>
std::pair<std::size_t, std::size_t> stretch(const std::vector<FrameState>& frames, int trim,
                                            Holds holds) {
  std::size_t best_from = 0;
  std::size_t best_length = 0;
  for (std::size_t i = 0; i < frames.size();) {
    if (!holds(frames[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < frames.size() && holds(frames[j])) {
      ++j;
    }
    if (j - i > best_length) {
      best_from = i;
      best_length = j - i;
    }
    i = j;
  }
  const auto cut = static_cast<std::size_t>(trim);
  if (best_length <= 2 * cut) {
    return {0, 0};
  }
  return {frames[best_from + cut].at, frames[best_from + best_length - 1 - cut].at};
}

class MachineMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Before SDL opens audio: the dummy device needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::log().set_echo(nullptr);
    app::register_all_types();
  }
};

TEST_F(MachineMixTest, TheRecordedMixFollowsTheThrottleTheTipperAndReversing) {
  app::AppOptions options;
  options.content_dir = ROADWORKS_SOURCE_DIR "/content";  // the store stays in memory
  auto world = app::make_app_world(options);
  render::SoundOutput sound(options.content_dir / "audio");
  ASSERT_TRUE(sound.open()) << "SDL's dummy audio device did not open: " << SDL_GetError();
  // The machines only: the level's music would cover the bands measured.
  world->service<engine::AudioSettings>().set_music_volume(0.0f);
  const app::Walkthrough walk = app::parse_walkthrough(kWalk);

  render::MixRecorder recorder;
  ASSERT_GT(recorder.rate(), 0);
  RealTimeSound real_time(sound, recorder, walk.dt);
  app::Session session{*world};
  app::WalkthroughPlayer player(session);
  try {
    player.run("prefs.set", {{"key", "level"}, {"value", 2}});
    player.run("load", {{"scene", "GamePlay"}});
  } catch (const std::exception& e) {
    std::string errors;
    for (const auto& logged : engine::log().lines()) {
      if (logged.level == engine::LogLevel::error) {
        errors += logged.text + "\n";
      }
    }
    FAIL() << e.what() << "\n" << errors;
  }
  world->set_frame_observer(&real_time);
  app::WalkthroughOutcome outcome;
  std::vector<std::string> steps;
  const bool played = player.play_steps(
      walk.steps, walk.dt, world->time().time(), outcome,
      [&steps](const app::StepReport& r) { steps.push_back(r.kind + ": " + r.text); });
  world->set_frame_observer(nullptr);
  ASSERT_TRUE(played) << outcome.result << " at step " << outcome.step << ": " << outcome.reason;
  const std::vector<std::int16_t> mix = recorder.samples();
  if (const char* keep = std::getenv("ROADWORKS_MIX_WAV")) {
    recorder.write_wav(keep);
  }
  const auto& frames = real_time.frames();
  ASSERT_FALSE(frames.empty());
  const int rate = recorder.rate();

  // Each stretch of play the walkthrough went through, a quarter second
  // trimmed from each end.
  constexpr int kTrim = 15;
  const auto idle = stretch(frames, kTrim, [](const FrameState& f) {
    return f.throttle == 0.0f && std::abs(f.speed) < 0.5f && !f.hoist_moving;
  });
  const auto pulling =
      stretch(frames, kTrim, [](const FrameState& f) { return f.throttle > 0.5f; });
  const auto tipping = stretch(frames, kTrim, [](const FrameState& f) { return f.hoist_moving; });
  const auto reversing = stretch(frames, kTrim, [](const FrameState& f) { return f.reversing; });
  const auto forward = stretch(frames, kTrim, [](const FrameState& f) { return f.speed > 3.0f; });
  for (const auto& [name, range] : {std::pair{"idle", idle},
                                    {"pulling", pulling},
                                    {"tipping", tipping},
                                    {"reversing", reversing},
                                    {"forward", forward}}) {
    ASSERT_GT(range.second - range.first, static_cast<std::size_t>(rate / 4))
        << "the walkthrough had no stretch of " << name
        << "; steps: " << testing::PrintToString(steps);
  }

  const Bands at_idle = measure(mix, rate, idle.first, idle.second);
  const Bands at_pull = measure(mix, rate, pulling.first, pulling.second);
  const Bands at_tip = measure(mix, rate, tipping.first, tipping.second);
  const Bands at_reverse = measure(mix, rate, reversing.first, reversing.second);
  const Bands at_forward = measure(mix, rate, forward.first, forward.second);
  const auto line = [](const char* name, const Bands& b) {
    return std::string(name) + ": low " + std::to_string(b.low) + ", centre " +
           std::to_string(b.centroid) + " Hz, whine " + std::to_string(b.whine) + ", beep " +
           std::to_string(b.beep) + " (" + std::to_string(b.blocks) + " blocks)\n";
  };
  const std::string report = line("idle", at_idle) + line("pulling", at_pull) +
                             line("tipping", at_tip) + line("reversing", at_reverse) +
                             line("forward", at_forward);
  std::printf("%s", report.c_str());

  // The engine is running at all, and its load layer comes up with the
  // throttle: louder, and higher.
  EXPECT_GT(at_idle.low, 1.0) << report;
  EXPECT_GT(at_pull.low, 1.5 * at_idle.low) << report;
  EXPECT_GT(at_pull.centroid, at_idle.centroid + 15.0) << report;
  // The pump whines while the tipper moves, and not while it stands.
  EXPECT_GT(at_tip.whine, 10.0 * at_idle.whine) << report;
  EXPECT_GT(at_tip.whine, 10.0 * at_pull.whine) << report;
  // The beeper sounds in reverse only.
  EXPECT_GT(at_reverse.beep, 20.0 * at_forward.beep) << report;
  EXPECT_GT(at_reverse.beep, 20.0 * at_idle.beep) << report;
  EXPECT_EQ(engine::log().error_count(), 0u);
}

}  // namespace
