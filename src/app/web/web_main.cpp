// The game in a web page. The page (web/index.html) holds the canvas and
// shows the loading of the data file; this program reads the data folder
// from the browser's storage, then opens the game on the canvas and runs it
// one animation frame at a time.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/web/web_game.h"
#include "app/web/web_storage.h"
#include "platform/core/log.h"

namespace {

/// Where the build's data file puts the content, and the data folder.
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";

std::unique_ptr<app::web::WebStorage> storage;
std::unique_ptr<app::web::WebGame> game;
std::string last_answer;

/// The page's memory as the game's device memory: browsers tell it in
/// whole gigabytes, at most 8, or not at all (then 4 GB).
int device_memory_mb() {
  return EM_ASM_INT({ return Math.round((navigator.deviceMemory || 4) * 1024); });
}

void frame() {
  if (game != nullptr) {
    game->frame(emscripten_get_now() / 1000.0);
  }
}

EM_BOOL visibility_changed(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                           void* /*data*/) {
  if (game != nullptr) {
    game->set_hidden(event->hidden != 0);
  }
  return EM_FALSE;
}

void start_game() {
  app::AppOptions options;
  options.content_dir = kContentDir;
  options.data_dir = kDataDir;
  options.data_dir_chosen = true;
  options.ram_mb = device_memory_mb();
  double css_width = 0.0;
  double css_height = 0.0;
  emscripten_get_element_css_size("#canvas", &css_width, &css_height);
  if (css_width >= 1.0 && css_height >= 1.0) {
    options.width = static_cast<int>(css_width);
    options.height = static_cast<int>(css_height);
  }
  game = std::make_unique<app::web::WebGame>(options, *storage);
  if (!game->ok()) {
    game.reset();
    // clang-format off
    EM_ASM({
      if (Module.roadworksFailed) Module.roadworksFailed();
    });
    // clang-format on
    return;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
  // pagehide is the last moment a closing or reloading tab gives a page.
  // clang-format off
  EM_ASM({
    window.addEventListener("pagehide", function() { _roadworks_web_page_hide(); });
    if (Module.roadworksStarted) Module.roadworksStarted();
  });
  // clang-format on
}

}  // namespace

extern "C" {

/// One automation command line from the page's script (the protocol of
/// `--automation`); the answer line, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* roadworks_command(const char* line) {
  if (game == nullptr) {
    last_answer = R"({"ok":false,"error":"the game has not started"})";
  } else {
    last_answer = game->command(line != nullptr ? line : "");
  }
  return last_answer.c_str();
}

/// Frames drawn since the game started, for the page's frame rate.
EMSCRIPTEN_KEEPALIVE long roadworks_frames_drawn() {
  return game != nullptr ? game->frames_drawn() : 0;
}

/// Saves of the data folder that reached the browser's storage, or -1 while
/// one is under way (a test waits for the count to rise, then kills the tab).
EMSCRIPTEN_KEEPALIVE int roadworks_storage_saves() {
  if (storage == nullptr || !storage->idle()) {
    return -1;
  }
  return storage->saves_done();
}

EMSCRIPTEN_KEEPALIVE void roadworks_web_page_hide() {
  if (game != nullptr) {
    game->page_hide();
  }
}

}  // extern "C"

int main() {
  // The console is where the page's errors go; debug lines only in the log.
  engine::log().set_echo_debug(false);
  storage = std::make_unique<app::web::WebStorage>(kDataDir);
  storage->load(start_game);
  // The browser calls frame() before each repaint, from now on; the game
  // exists once the storage has been read.
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
