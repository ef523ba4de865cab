#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_options.h"
#include "platform/render/ad_overlay.h"

namespace engine {
class World;
}
namespace render {
class SoundOutput;
}

namespace app {
class GameWindow;
class ProtocolSession;
class WindowQuality;
class WindowSession;
class WindowVolumes;
}  // namespace app

namespace app::web {

class WebStorage;

/// The game in the page: the window front end (canvas, input through SDL,
/// sound, the fixed 1/60 s steps) driven one browser animation frame at a
/// time instead of by a loop of its own, plus what only a page has: the
/// tab being hidden, the data folder in the browser's storage, and the
/// automation protocol reachable from the page's script.
class WebGame {
 public:
  /// Opens the canvas's GL context and the world, and loads build index 0.
  /// Check `ok()` afterwards: false when WebGL 2 or the content is missing.
  WebGame(const AppOptions& options, WebStorage& storage);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  bool ok() const { return ok_; }
  /// One animation frame: events, the steps that are due, the picture.
  void frame(double now_seconds);
  /// The tab was hidden or came back: the game's app pause and resume.
  /// Going away also commits the store and copies it to storage.
  void set_hidden(bool hidden);
  /// The page is going away (closed, reloaded, navigated from).
  void page_hide();
  /// One line of the automation protocol; the answer as one line.
  std::string command(std::string_view line);
  /// Frames drawn since the start.
  long frames_drawn() const { return frames_drawn_; }

 private:
  void flush_store();

  AppOptions options_;
  WebStorage& storage_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<render::SoundOutput> sound_;
  std::unique_ptr<WindowVolumes> volumes_;
  std::unique_ptr<WindowQuality> quality_;
  render::AdOverlay ads_;
  std::unique_ptr<WindowSession> session_;
  std::unique_ptr<ProtocolSession> protocol_;
  double last_frame_ = -1.0;
  bool drawn_once_ = false;
  long frames_drawn_ = 0;
  std::size_t urls_opened_ = 0;
  bool ok_ = false;
};

}  // namespace app::web
