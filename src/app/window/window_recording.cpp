/*
 * Plays a checked walkthrough against the wall clock while the mixed sound is recorded, then
 * writes that sound to a file. The walkthrough player drives the world, and the observer set on
 * the world turns each ended frame into sound, picture and a wait. The exit code joins two
 * results: how the play ended and whether the file was written.
 */
#include "app/window/window_recording.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include "app/protocol/command_table.h"
#include "app/walkthrough/opening_play.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "app/window/window_canvas.h"
#include "platform/audio/output/mix_recorder.h"
#include "platform/audio/output/sound_output.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "platform/render/ad_overlay.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

/// Each frame the walkthrough runs: sound sent, the frame drawn, then held
/// until the wall clock has caught up with the game's time.
class PlayInRealTime : public engine::FrameObserver {
 public:
  PlayInRealTime(GameWindow& window, render::SoundOutput& sound, float dt)
      : window_(window), sound_(sound), dt_(dt), start_(Clock::now()) {}

  void frame_begins(engine::World&) override {}
  void frame_ended(engine::World& world) override {
    SDL_Event event;
    // The queue is drained every frame, but events go to ImGui alone, so the player's keys and
    // clicks cannot alter the recorded run.
    while (SDL_PollEvent(&event) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&event);
    }
    sound_.update(world);
    window_.draw(world, ads_);
    window_.present();
    ++frames_;
    // The deadline is counted from the start, not from the last frame, so small delays do not add
    // up: with a dt of 1/60, frame 60 is due 1.0 s after the start. When a frame is late its
    // deadline has passed, the sleep returns at once and the next frames catch up.
    std::this_thread::sleep_until(
        start_ + std::chrono::duration_cast<Clock::duration>(
                     std::chrono::duration<double>(static_cast<double>(frames_) * dt_)));
  }

 private:
  GameWindow& window_;
  render::SoundOutput& sound_;
  double dt_;
  Clock::time_point start_;
  long frames_ = 0;
  render::AdOverlay ads_;
};

}  // namespace

int record_sound(GameWindow& window, engine::World& world, const AppOptions& options) {
  Walkthrough plan;
  Session session{world};
  WalkthroughPlayer player(session);
  if (!read_checked_walkthrough(*options.walkthrough, player, plan)) {
    return 2;
  }
  render::SoundOutput sound(options.content_dir / "audio");
  if (!sound.open()) {
    std::fprintf(stderr,
                 "roadworks: --record-sound: no audio device to mix on (try "
                 "SDL_AUDIODRIVER=dummy)\n");
    return 1;
  }
  SDL_GL_SetSwapInterval(0);  // the pace is the game's clock, not the display's
  render::MixRecorder recorder;
  PlayInRealTime pacing(window, sound, plan.dt);
  world.set_frame_observer(&pacing);
  const WalkthroughOutcome outcome = player.play(plan, [](const StepReport&) {});
  // The world outlives `pacing`, so the pointer is taken back before this function returns.
  world.set_frame_observer(nullptr);
  const bool written = recorder.write_wav(*options.record_sound);
  // The length is frames over rate: 96000 frames at 48000 give 2.0 s. A rate of 0 counts as 1,
  // which avoids dividing by zero.
  std::fprintf(stderr, "roadworks: walkthrough %s: %s; %.1f s of sound in %s\n",
               options.walkthrough->filename().c_str(), outcome_line(outcome, plan).c_str(),
               static_cast<double>(recorder.frames()) / std::max(1, recorder.rate()),
               options.record_sound->c_str());
  return outcome.passed && written ? 0 : 1;
}

}  // namespace app
