#include "app/window/window_mode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/app_world.h"
#include "app/protocol/command_table.h"
#include "app/registration.h"
#include "app/walkthrough/opening_play.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "app/window/window_canvas.h"
#include "app/window/window_input.h"
#include "app/window/window_quality.h"
#include "app/window/window_recording.h"
#include "app/window/window_session.h"
#include "app/window/window_settings.h"
#include "app/window/window_soak.h"
#include "app/window/window_volumes.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/audio/output/sound_output.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/frame_scene.h"
#include "platform/render/gl_api.h"
#include "platform/render/quality.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui/ui_drawer.h"
#include "platform/render/ui/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFixedFrame = 1.0f / 60.0f;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A fresh data folder, removed at the end: screenshots never touch the
/// player's own store.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadworks-window-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~ScratchDir() {
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool display_available() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int no_display(const char* why) {
  std::fprintf(stderr,
               "roadworks: no display to open a window on (%s); run headless with "
               "`roadworks --headless` (add --automation or --walkthrough FILE), or "
               "under xvfb-run\n",
               why);
  return 1;
}

/// Time spent per frame, split between the game's logic and the drawing.
struct FrameTimes {
  long frames = 0;
  double logic = 0.0;
  double draw = 0.0;
  double wall = 0.0;
  long draw_calls = 0;
  long instances = 0;
  const char* quality = "";

  void count(const GameWindow& window) {
    draw_calls += window.draw_stats().draw_calls;
    instances += window.draw_stats().instances;
  }

  void print(const char* what) const {
    if (frames == 0) {
      return;
    }
    const auto n = static_cast<double>(frames);
    std::fprintf(stderr,
                 "roadworks: %s: %ld frames, %.1f frames per second; per frame %.2f ms of game "
                 "logic, %.2f ms of drawing, %.0f draw calls of %.0f meshes (%s quality)\n",
                 what, frames, wall > 0.0 ? n / wall : 0.0, 1000.0 * logic / n, 1000.0 * draw / n,
                 static_cast<double>(draw_calls) / n, static_cast<double>(instances) / n, quality);
  }
};

/// A right drag turns the driving camera's view round the machine; the
/// wheel and a pinch zoom it. The view eases back when let go.
void orbit_view(GameWindow& window, const SDL_Event& event) {
  render::CameraOrbit& orbit = window.orbit();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_RMASK) != 0) {
        orbit.drag(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_RIGHT) {
        orbit.held = false;
      }
      break;
    case SDL_MOUSEWHEEL:
      orbit.wheel(static_cast<float>(event.wheel.y));
      break;
    case SDL_MULTIGESTURE:
      orbit.wheel(event.mgesture.dDist * 40.0f);
      break;
    default:
      break;
  }
}

/// The window, its GL context and what draws into it.
void flush_store(engine::World& world) {
  if (auto* prefs = world.find_service<engine::Preferences>()) {
    prefs->flush();
  }
}

/// The player's session: events to the game, the game's logic in fixed
/// steps of 1/60 s, and a frame drawn whenever a step has run (otherwise
/// the loop waits for the next one), so the game moves as fast at any
/// display rate as in every walkthrough and test.
int play(GameWindow& window, engine::World& world, const AppOptions& options) {
  SDL_GL_SetSwapInterval(1);
  render::SoundOutput sound(options.content_dir / "audio");
  WindowVolumes volumes(world, options.data_dir);
  WindowQuality quality(world, options.data_dir,
                        [&window](render::Quality chosen) { window.set_quality(chosen); });
  render::AdOverlay ads;
  WindowSession session(world, ads);
  FrameTimes times;
  int shots_taken = 0;

  auto last = Clock::now();
  const auto started = last;
  bool running = true;
  bool drawn_once = false;
  while (running) {
    int w = 0;
    int h = 0;
    window.drawable_size(w, h);
    int points_w = 0;
    int points_h = 0;
    // Mouse events come in the window's points, which a high-density
    // screen has fewer of than pixels.
    SDL_GetWindowSize(window.sdl(), &points_w, &points_h);
    session.set_window_size(w, h, points_w);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      orbit_view(window, event);
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
        const bool full = (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window.sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (!session.handle(event)) {
        running = false;
      }
    }
    const auto now = Clock::now();
    const double wall = std::chrono::duration<double>(now - last).count();
    last = now;
    const auto logic_start = Clock::now();
    const int steps = session.advance(wall);
    if (steps > 0) {
      sound.update(world);
    }
    volumes.frame(static_cast<float>(wall));
    times.logic += seconds_since(logic_start);
    if (steps == 0 && drawn_once) {
      // Nothing new to show: wait for the next step instead of drawing the
      // same frame again.
      SDL_Delay(static_cast<Uint32>(session.until_next_step() * 1000.0));
      continue;
    }
    drawn_once = true;
    const auto draw_start = Clock::now();
    window.draw(world, ads, session.ui(), session.pressed());
    quality.drawn_with(window.quality());
    times.draw += seconds_since(draw_start);
    times.count(window);
    if (session.take_screenshot_request()) {
      // F12: the frame as drawn, into the data folder.
      const auto file = options.data_dir / ("screenshot-" + std::to_string(++shots_taken) + ".png");
      if (render::write_screenshot(file, w, h)) {
        std::fprintf(stderr, "roadworks: screenshot %s\n", file.c_str());
      }
    }
    window.present();
    ++times.frames;
    if (auto* device = world.find_service<engine::Device>();
        device != nullptr && device->quit_requested()) {
      running = false;
    }
  }
  times.wall = seconds_since(started);
  times.quality = render::quality_name(window.quality()).data();
  times.print("window");
  flush_store(world);
  return 0;
}

/// --screenshot: the walkthrough first (without drawing), then the frames.
int screenshot(GameWindow& window, engine::World& world, const AppOptions& options) {
  SDL_GL_SetSwapInterval(0);
  // A walkthrough that picks a quality is shot at it; the choice is kept
  // only in a data folder given on the command line, never the player's own.
  WindowQuality quality(world, options.data_dir_chosen ? options.data_dir : std::filesystem::path(),
                        [&window](render::Quality chosen) { window.set_quality(chosen); });
  if (const int refused = play_opening(world, options); refused != 0) {
    return refused;
  }
  render::AdOverlay ads;
  ads_sdk::AdNetwork* network = world.find_service<ads_sdk::AdNetwork>();
  FrameTimes times;
  const auto started = Clock::now();
  for (int i = 0; i < options.frames; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&event);
    }
    const auto logic_start = Clock::now();
    world.step(kFixedFrame);
    if (network != nullptr) {
      ads.update(*network, kFixedFrame);
    }
    times.logic += seconds_since(logic_start);
    const auto draw_start = Clock::now();
    window.draw(world, ads);
    quality.drawn_with(window.quality());
    glFinish();  // the drawing's own time, not the next frame's
    times.draw += seconds_since(draw_start);
    times.count(window);
    ++times.frames;
    if (i + 1 < options.frames) {
      window.present();
    }
  }
  times.wall = seconds_since(started);
  times.quality = render::quality_name(window.quality()).data();
  times.print("screenshot");
  int width = 0;
  int height = 0;
  window.drawable_size(width, height);
  const bool written = render::write_screenshot(*options.screenshot, width, height);
  flush_store(world);
  return written ? 0 : 1;
}

/// The window's size (when not fullscreen) and whether it is fullscreen.
void remember_window(const GameWindow& window, WindowSettings& settings) {
  const Uint32 flags = SDL_GetWindowFlags(window.sdl());
  settings.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  if (!settings.fullscreen && (flags & SDL_WINDOW_MINIMIZED) == 0) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.sdl(), &w, &h);
    if (w >= 64 && h >= 64) {
      settings.width = w;
      settings.height = h;
    }
  }
}

}  // namespace

int run_window_mode(const AppOptions& options) {
  if (!display_available()) {
    return no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return no_display(SDL_GetError());
  }
  // Game controllers when the system has them; the game plays without.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "roadworks: no game controllers: %s\n", SDL_GetError());
  }
  int status = 1;
  {
    const bool shooting = options.screenshot.has_value();
    const bool soaking = options.soak_seconds.has_value();
    const bool recording = options.record_sound.has_value();
    std::optional<ScratchDir> scratch;
    AppOptions world_options = options;
    if ((shooting || soaking || recording) && !options.data_dir_chosen) {
      scratch.emplace();
      world_options.data_dir = scratch->path();
    }
    // A screenshot run, a soak or a recording opens no web pages.
    world_options.windowed = !shooting && !soaking && !recording;
    // The player's window comes back at the size and in the mode it had.
    const bool playing = !shooting && !soaking && !recording;
    WindowSettings settings = WindowSettings::load(options.data_dir);
    AppOptions window_options = options;
    if (playing && !options.size_chosen) {
      window_options.width = settings.width;
      window_options.height = settings.height;
    }
    auto window = open_window(window_options, !shooting);
    if (window != nullptr && playing && settings.fullscreen) {
      SDL_SetWindowFullscreen(window->sdl(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (window != nullptr) {
      // --quality, else the player's choice in the window settings, else
      // the device's own level decides.
      std::optional<render::Quality> quality = render::quality_from_name(options.quality);
      if (!quality) {
        quality = render::quality_from_name(settings.quality);
      }
      window->set_quality(quality);
      auto world = make_app_world(world_options);
      if (shooting) {
        status = screenshot(*window, *world, options);
      } else if (soaking) {
        status = soak(*window, *world, options);
      } else if (recording) {
        status = record_sound(*window, *world, options);
      } else {
        const auto first = world->scenes().name_at(0);
        if (!first || !world->scenes().load_now(*first)) {
          std::fprintf(stderr, "roadworks: the first scene of the build order did not load\n");
        } else {
          status = play(*window, *world, options);
          // The file as play left it (volumes, quality), with the window's size and mode.
          WindowSettings latest = WindowSettings::load(options.data_dir);
          remember_window(*window, latest);
          latest.save(options.data_dir);
        }
      }
      world.reset();
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace app