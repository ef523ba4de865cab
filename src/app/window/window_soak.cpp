/*
 * Repeats a fixed list of walkthroughs in one world and measures whether the process keeps more
 * memory as it goes. The list is chosen, read and checked first, then the player runs each plan
 * while a frame observer draws every frame the world completes. Each full cycle ends with a memory
 * reading: the first is the baseline, and the latest one replaces the end figure. The result is 0
 * when the time runs out, 1 when a walkthrough is not won or the window is closed, and 2 when
 * there is nothing valid to play.
 */
#include "app/window/window_soak.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include "app/protocol/command_table.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "app/window/window_canvas.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/audio/output/sound_output.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "platform/render/ad_overlay.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double megabytes(long bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

/// Draws each frame the walkthrough player runs, as the window's own loop
/// would: events taken, ads and sound brought up to date, the frame drawn
/// and shown.
class DrawEveryFrame : public engine::FrameObserver {
 public:
  // The window, sound and network are borrowed and must outlive this object; `network` may be
  // null.
  DrawEveryFrame(GameWindow& window, render::SoundOutput& sound, ads_sdk::AdNetwork* network)
      : window_(window), sound_(sound), network_(network) {}

  void frame_begins(engine::World&) override {}
  void frame_ended(engine::World& world) override {
    SDL_Event event;
    // Empties the whole event queue each frame. A quit request is remembered in `closed_`, because
    // the walkthrough goes on and `soak` looks at it only afterwards.
    while (SDL_PollEvent(&event) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      closed_ = closed_ || event.type == SDL_QUIT;
    }
    if (network_ != nullptr) {
      // Unscaled time keeps the ads running at real speed when the game slows or stops its own
      // clock. Without a network `ads_` stays in its initial state and is still handed to `draw`.
      ads_.update(*network_, world.time().unscaled_delta_time());
    }
    sound_.update(world);
    window_.draw(world, ads_);
    window_.present();
    ++frames_;
  }

  long frames() const { return frames_; }
  bool closed() const { return closed_; }

 private:
  GameWindow& window_;
  render::SoundOutput& sound_;
  ads_sdk::AdNetwork* network_;
  render::AdOverlay ads_;
  long frames_ = 0;
  bool closed_ = false;
};

/// Sets the observer for its lifetime, so that it is never left dangling.
class ObserverScope {
 public:
  ObserverScope(engine::World& world, engine::FrameObserver& observer) : world_(world) {
    world_.set_frame_observer(&observer);
  }
  // Sets null rather than the observer that was there before, so scopes on the same world must not
  // be nested.
  ~ObserverScope() { world_.set_frame_observer(nullptr); }
  // A copy would clear the observer when it ended, while the first scope still relied on it.
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;

 private:
  engine::World& world_;
};

// A checked plan together with its file, whose name is needed for the failure message.
struct Planned {
  std::filesystem::path file;
  Walkthrough plan;
};

/// Bytes malloc has handed out and not had back: growth here is memory kept,
/// growth of resident memory alone is the allocator's or the driver's.
long heap_in_use() {
  return static_cast<long>(mallinfo2().uordblks);
}

}  // namespace

long resident_bytes() {
  // Freed heap would otherwise still count as resident and look like growth between cycles.
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      // The kernel gives the figure in kB, and `stol` skips the blanks before it and stops at the
      // unit. "VmRSS: 204800 kB" becomes 209715200 bytes, printed as 200.0 MB.
      return std::stol(line.substr(6)) * 1024;
    }
  }
  return 0;
}

std::vector<std::filesystem::path> soak_walkthroughs(const AppOptions& options) {
  // A list from the options is taken as it stands, neither sorted nor filtered by name.
  if (!options.soak_walkthroughs.empty()) {
    return options.soak_walkthroughs;
  }
  const std::filesystem::path dir = options.content_dir / "walkthroughs";
  std::vector<std::filesystem::path> menu;
  std::vector<std::filesystem::path> road;
  std::vector<std::filesystem::path> house;
  // The levels' own walkthroughs only: road_00.json, not road_00_lose_timer.json.
  static const std::regex menu_name(R"(menu_.*\.json)");
  static const std::regex road_name(R"(road_\d\d\.json)");
  static const std::regex house_name(R"(house_\d\.json)");
  std::error_code error;
  // With the error code a folder that cannot be opened gives an empty loop instead of an
  // exception; `soak` then reports that there are no walkthroughs.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, menu_name)) {
      menu.push_back(entry.path());
    } else if (std::regex_match(name, road_name)) {
      road.push_back(entry.path());
    } else if (std::regex_match(name, house_name)) {
      house.push_back(entry.path());
    }
  }
  std::vector<std::filesystem::path> all;
  for (auto* group : {&menu, &road, &house}) {
    // Directory order is unspecified, so sorting makes the order repeatable. The two digits put
    // road_02 before road_10 in a plain text comparison.
    std::sort(group->begin(), group->end());
    all.insert(all.end(), group->begin(), group->end());
  }
  return all;
}

int soak(GameWindow& window, engine::World& world, const AppOptions& options) {
  // No waiting for the display's refresh, so the frame rate is not held to it.
  SDL_GL_SetSwapInterval(0);
  const auto files = soak_walkthroughs(options);
  if (files.empty()) {
    std::fprintf(stderr, "roadworks: soak: no walkthroughs in %s\n",
                 (options.content_dir / "walkthroughs").string().c_str());
    return 2;
  }
  Session session{world};
  WalkthroughPlayer player(session);
  std::vector<Planned> plans;
  // Every file is read and checked before the first is played, so a bad one ends the run at once
  // and not hours into it.
  for (const auto& file : files) {
    try {
      Walkthrough plan = read_walkthrough_file(file);
      player.check(plan);
      plans.push_back({file, std::move(plan)});
    } catch (const WalkthroughError& e) {
      std::fprintf(stderr, "roadworks: walkthrough %s: %s\n", file.string().c_str(), e.what());
      return 2;
    }
  }
  std::fprintf(stderr, "roadworks: soak: %zu walkthroughs a cycle for %d s\n", plans.size(),
               *options.soak_seconds);

  render::SoundOutput sound(options.content_dir / "audio");
  DrawEveryFrame drawing(window, sound, world.find_service<ads_sdk::AdNetwork>());
  // Declared after `drawing`, so it is destroyed first and the world lets go of the observer
  // before the observer is gone. This holds on each early return below too.
  ObserverScope observing(world, drawing);

  const auto started = Clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - started).count();
  };
  // `soak_seconds` must hold a value by the time `soak` is called.
  const double limit = *options.soak_seconds;
  long played = 0;
  int cycles = 0;
  long start_memory = 0;  // after the warm-up cycle
  long start_frames = 0;
  double start_time = 0.0;
  long end_memory = 0;  // after the last full cycle
  long end_frames = 0;
  double end_time = 0.0;
  // Two full cycles at least, whatever the time: the warm-up and one
  // measured, so that there is always a growth to report.
  const auto time_up = [&] { return cycles >= 2 && elapsed() >= limit; };
  // `cycles` counts finished cycles only, so the check inside the loop cannot stop the run during
  // the first two. With a limit of 10 s and cycles of 4 s, the run passes 8 s at the end of cycle
  // 2 and stops in cycle 3, after the first walkthrough that ends at 10 s or later.
  bool stop = false;
  while (!stop) {
    for (const Planned& walk : plans) {
      // The step reports are held back and printed only if this walkthrough fails, which keeps a
      // long run's log to one line a cycle.
      std::vector<std::string> lines;
      const WalkthroughOutcome outcome = player.play(
          walk.plan, [&lines](const StepReport& report) { lines.push_back(report_line(report)); });
      const std::string name = walk.file.filename().string();
      if (!outcome.passed) {
        for (const auto& line : lines) {
          std::fprintf(stderr, "  %s\n", line.c_str());
        }
        std::fprintf(stderr,
                     "roadworks: soak: walkthrough %s not won in cycle %d after %.1f s: %s\n",
                     name.c_str(), cycles + 1, elapsed(), outcome_line(outcome, walk.plan).c_str());
        return 1;
      }
      ++played;
      // Tested between walkthroughs: closing the window lets the current one finish first, and a
      // failure in it is reported instead of the closing.
      if (drawing.closed()) {
        std::fprintf(stderr, "roadworks: soak: the window was closed after %.1f s\n", elapsed());
        return 1;
      }
      if (time_up()) {
        stop = true;
        break;
      }
    }
    // Leaves before the cycle is counted, so a cycle cut short never changes the end figures.
    if (stop) {
      break;
    }
    ++cycles;
    const long memory = resident_bytes();
    const double now = elapsed();
    std::fprintf(stderr,
                 "roadworks: soak: cycle %d after %.1f s: %ld walkthroughs won, %ld frames "
                 "(%.1f per second), resident %.1f MB (heap in use %.1f MB)%s\n",
                 cycles, now, played, drawing.frames(),
                 now > 0.0 ? static_cast<double>(drawing.frames()) / now : 0.0, megabytes(memory),
                 megabytes(heap_in_use()), cycles == 1 ? " (warm-up)" : "");
    // Whatever is loaded once and then kept is already in this baseline, so it does not show up as
    // growth.
    if (cycles == 1) {
      start_memory = memory;
      start_frames = drawing.frames();
      start_time = now;
    }
    // Also set by the warm-up cycle, but cycle 2 always overwrites it before a normal end.
    end_memory = memory;
    end_frames = drawing.frames();
    end_time = now;
    stop = time_up();
  }
  const long final_memory = resident_bytes();
  const double total = elapsed();
  std::fprintf(stderr,
               "roadworks: soak: %.1f s, %d full cycles, %ld walkthroughs won, %ld frames (%.1f "
               "per second)\n",
               total, cycles, played, drawing.frames(),
               total > 0.0 ? static_cast<double>(drawing.frames()) / total : 0.0);
  // Compared at the ends of cycles, where the same scene is loaded in the
  // same state; the time may run out anywhere in a cycle.
  const long into_cycle = played - static_cast<long>(cycles) * static_cast<long>(plans.size());
  std::string when_out;
  // With 8 plans, 3 full cycles and 29 walkthroughs played, 29 - 24 = 5 were played in cycle 4. At
  // zero the run ended with a counted cycle, and the extra text stays empty.
  if (into_cycle > 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "; %.1f MB when the time ran out, %ld walkthroughs into cycle %d",
                  megabytes(final_memory), into_cycle, cycles + 1);
    when_out = text;
  }
  // The warm-up is left out of the measured cycles, time and frames: 5 full cycles give 4 measured
  // ones. Growth is printed with its sign, since memory can also shrink.
  std::fprintf(
      stderr,
      "roadworks: soak: memory: %.1f MB after the warm-up cycle, %.1f MB after the last "
      "full cycle (%d), growth %+.2f MB over %d measured cycle%s, %.1f s and %ld frames%s\n",
      megabytes(start_memory), megabytes(end_memory), cycles, megabytes(end_memory - start_memory),
      cycles - 1, cycles == 2 ? "" : "s", end_time - start_time, end_frames - start_frames,
      when_out.c_str());
  return 0;
}

}  // namespace app
