#include "app/web/web_game.h"

#include <emscripten.h>

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include <cstdio>
#include <utility>

#include "app/app_world.h"
#include "app/protocol/protocol_session.h"
#include "app/walkthrough/walkthrough_command.h"
#include "app/web/web_storage.h"
#include "app/window/layout_report.h"
#include "app/window/window_canvas.h"
#include "app/window/window_quality.h"
#include "app/window/window_session.h"
#include "app/window/window_volumes.h"
#include "platform/audio/output/sound_output.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"

namespace app::web {

namespace {

/// The page decides when the game is in the background (the tab's
/// visibility); SDL's focus and visibility events, which arrive only with
/// the next animation frame, would undo what the page already did.
bool page_owns(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) {
    return false;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

/// The protocol's commands as `--automation` has them, `layout` included.
CommandTable page_commands() {
  CommandTable table = make_automation_commands();
  add_layout_command(table);
  return table;
}

/// A web address the game opened (the privacy policy, a store page), in a
/// new tab. The device refuses every address that is not http or https.
void open_in_new_tab(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace

WebGame::WebGame(const AppOptions& options, WebStorage& storage)
    : options_(options), storage_(storage) {
  window_ = open_window(options_, true);
  if (window_ == nullptr) {
    return;
  }
  // The device's own URL launcher starts programs; in the page the game
  // opens addresses itself (see frame()).
  AppOptions world_options = options_;
  world_options.windowed = false;
  world_ = make_app_world(world_options);
  if (auto* prefs = world_->find_service<engine::Preferences>()) {
    prefs->store().set_after_flush([this] { storage_.save(); });
  }
  sound_ = std::make_unique<render::SoundOutput>(options_.content_dir / "audio");
  volumes_ = std::make_unique<WindowVolumes>(*world_, options_.data_dir);
  quality_ = std::make_unique<WindowQuality>(
      *world_, options_.data_dir,
      [window = window_.get()](render::Quality chosen) { window->set_quality(chosen); });
  session_ = std::make_unique<WindowSession>(*world_, ads_);
  protocol_ = std::make_unique<ProtocolSession>(*world_, page_commands());
  const auto first = world_->scenes().name_at(0);
  if (!first || !world_->scenes().load_now(*first)) {
    std::fprintf(stderr, "roadworks: the first scene of the build order did not load\n");
    return;
  }
  ok_ = true;
}

WebGame::~WebGame() {
  protocol_.reset();
  session_.reset();
  quality_.reset();
  volumes_.reset();
  sound_.reset();
  world_.reset();
  window_.reset();
}

void WebGame::frame(double now_seconds) {
  const double wall = last_frame_ < 0.0 ? 0.0 : now_seconds - last_frame_;
  last_frame_ = now_seconds;
  int width = 0;
  int height = 0;
  window_->drawable_size(width, height);
  int points_width = 0;
  int points_height = 0;
  SDL_GetWindowSize(window_->sdl(), &points_width, &points_height);
  session_->set_window_size(width, height, points_width);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (page_owns(event)) {
      continue;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    session_->handle(event);  // a page cannot quit; the tab closes instead
  }
  const int steps = session_->advance(wall);
  if (steps > 0) {
    sound_->update(*world_);
  }
  volumes_->frame(static_cast<float>(wall));
  if (auto* device = world_->find_service<engine::Device>()) {
    const auto& urls = device->opened_urls();
    if (urls.size() < urls_opened_) {
      urls_opened_ = 0;  // a fresh start forgot them
    }
    for (; urls_opened_ < urls.size(); ++urls_opened_) {
      open_in_new_tab(urls[urls_opened_]);
    }
  }
  if (steps == 0 && drawn_once_) {
    return;  // nothing new to show; the canvas keeps the last picture
  }
  drawn_once_ = true;
  window_->draw(*world_, ads_, session_->ui(), session_->pressed());
  quality_->drawn_with(window_->quality());
  window_->present();
  ++frames_drawn_;
}

void WebGame::set_hidden(bool hidden) {
  session_->set_app_paused(hidden);
  if (hidden) {
    // A hidden tab may be killed without another word: what the player did
    // so far goes to the browser's storage now.
    flush_store();
  }
}

void WebGame::page_hide() {
  flush_store();
}

void WebGame::flush_store() {
  if (auto* prefs = world_->find_service<engine::Preferences>()) {
    prefs->flush();
  }
  // Also when the flush could not commit: the settings files are there too.
  storage_.save();
}

std::string WebGame::command(std::string_view line) {
  const auto answer = protocol_->answer(line);
  return answer ? answer_line(*answer) : std::string();
}

}  // namespace app::web
