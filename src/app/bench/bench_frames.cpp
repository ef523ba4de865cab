/*
 * Plays walkthroughs in a world, with or without a clock around each frame, and supplies the
 * median and percentile for the bench figures. In a timed play an observer on the world brackets
 * each frame, while the player's step reports tell it how far the walkthrough has come; from both
 * it files the frame's seconds under a phase. The observer is a local of the playing function, so
 * it must be taken off the world before that function returns or throws.
 */
#include "app/bench/bench_frames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/paths/path_watch.h"
#include "app/protocol/command_table.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "platform/media/timeline/timeline_service.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDrivingCameraShown = "GameManager.rcc_c.activeInHierarchy";

/// Times each frame and files it under what the walkthrough is doing. The
/// phase is decided before the clock starts, so looking costs the frame
/// nothing.
class PhaseTimer : public engine::FrameObserver {
 public:
  PhaseTimer(engine::World& world, const Walkthrough& walkthrough, TimedWalkthrough& out)
      : walkthrough_(walkthrough), out_(out), driving_camera_shown_(world, kDrivingCameraShown) {
    // 1 << 14 is room for 16,384 frames per phase before a list has to grow.
    for (auto& frames : out_.frames) {
      frames.reserve(1 << 14);
    }
  }

  void frame_begins(engine::World& world) override {
    phase_ = phase_now(world);
    start_ = Clock::now();
  }

  void frame_ended(engine::World& /*world*/) override {
    // The clock is read before the list is touched, so the list's growth is not part of the
    // frame's time.
    const std::chrono::duration<double> took = Clock::now() - start_;
    out_.frames[static_cast<std::size_t>(phase_)].push_back(took.count());
  }

  /// A step has ended (the player reports each, in order): the frames that
  /// follow belong to the next one.
  void step_done() {
    if (next_step_ >= walkthrough_.steps.size()) {
      return;
    }
    const WalkStep& step = walkthrough_.steps[next_step_];
    // held_ is a set of paths: one release clears a path however often it was pressed, and
    // releasing something not held changes nothing.
    if (step.kind == "press") {
      held_.insert(step.body["path"].get<std::string>());
    } else if (step.kind == "release") {
      held_.erase(step.body["path"].get<std::string>());
    }
    ++next_step_;
  }

 private:
  // The order of the tests settles overlaps: a cinematic wins over any step, and a drive step wins
  // over held controls. A wait while a pressed control is still held counts as operating. After
  // the last step the kind is empty, so what is still held decides between operating and other.
  FramePhase phase_now(engine::World& world) {
    if (in_cinematic(world)) {
      return FramePhase::cinematic;
    }
    const std::string kind =
        next_step_ < walkthrough_.steps.size() ? walkthrough_.steps[next_step_].kind : "";
    if (kind == "drive") {
      return FramePhase::driving;
    }
    if (kind == "hold" || !held_.empty()) {
      return FramePhase::operating;
    }
    return FramePhase::other;
  }

  bool in_cinematic(engine::World& world) {
    if (const auto* timelines = world.find_service<engine::TimelineService>()) {
      if (timelines->playing_count() > 0) {
        return true;
      }
    }
    // Names nothing outside the road scene.
    const auto shown = driving_camera_shown_.value();
    return shown && *shown == false;
  }

  const Walkthrough& walkthrough_;
  TimedWalkthrough& out_;
  std::size_t next_step_ = 0;
  std::set<std::string> held_;
  PathWatch driving_camera_shown_;
  FramePhase phase_ = FramePhase::other;
  Clock::time_point start_;
};

}  // namespace

const char* phase_name(FramePhase phase) {
  switch (phase) {
    case FramePhase::driving:
      return "driving";
    case FramePhase::operating:
      return "operating";
    case FramePhase::cinematic:
      return "cinematic";
    case FramePhase::other:
      return "other";
  }
  return "other";
}

// Joined phase by phase, so the result is not in the order the frames ran.
std::vector<double> TimedWalkthrough::all() const {
  std::vector<double> every;
  for (const auto& phase : frames) {
    every.insert(every.end(), phase.begin(), phase.end());
  }
  return every;
}

// Builds 25 names, such as road_07.json, without looking whether the files exist.
std::vector<std::filesystem::path> level_walkthroughs(const std::filesystem::path& content_dir) {
  const std::filesystem::path folder = content_dir / "walkthroughs";
  std::vector<std::filesystem::path> files;
  for (int level = 0; level < 20; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "road_%02d.json", level);
    files.push_back(folder / name);
  }
  for (int level = 0; level < 5; ++level) {
    files.push_back(folder / ("house_" + std::to_string(level) + ".json"));
  }
  return files;
}

TimedWalkthrough play_timed(engine::World& world, const Walkthrough& walkthrough) {
  TimedWalkthrough timed;
  PhaseTimer timer(world, walkthrough, timed);
  Session session{world};
  WalkthroughPlayer player(session);
  // Checked before the observer is set, so a throw from here has nothing to undo.
  player.check(walkthrough);
  world.set_frame_observer(&timer);
  try {
    timed.outcome =
        player.play(walkthrough, [&timer](const StepReport& /*report*/) { timer.step_done(); });
  } catch (...) {
    world.set_frame_observer(nullptr);
    throw;
  }
  world.set_frame_observer(nullptr);
  return timed;
}

WalkthroughOutcome play_untimed(engine::World& world, const Walkthrough& walkthrough) {
  Session session{world};
  WalkthroughPlayer player(session);
  player.check(walkthrough);
  return player.play(walkthrough, [](const StepReport&) {});
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 3 for {1, 2, 3, 4}, where percentile_of at 0.5 gives 2.
double median_of(std::vector<double> values) {
  if (values.empty()) {
    return 0.0;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double percentile_of(std::vector<double> values, double fraction) {
  if (values.empty()) {
    return 0.0;
  }
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  // Nearest rank: the smallest value with at least `fraction` of them at or below it.
  const auto rank =
      static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(values.size())));
  // 250 values at 0.99 give 247.5, so rank 248 and index 247; a fraction of 0 gives rank 0, which
  // is kept at index 0.
  const std::size_t index = rank == 0 ? 0 : rank - 1;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(index);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace app
