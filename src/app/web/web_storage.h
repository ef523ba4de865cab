#pragma once

#include <filesystem>
#include <functional>

namespace app::web {

/// The data folder (preferences store, settings, analytics) in the browser:
/// a folder of Emscripten's IDBFS, whose files live in memory while the game
/// runs and are copied to and from the page's IndexedDB by `load` and
/// `save`. Both are asynchronous; a save asked for while one is running
/// runs once more when it ends, so the last state always reaches storage.
class WebStorage {
 public:
  explicit WebStorage(std::filesystem::path folder);
  WebStorage(const WebStorage&) = delete;
  WebStorage& operator=(const WebStorage&) = delete;

  /// Mounts the folder and reads what the browser kept; `ready` runs when
  /// the files are there (or, when storage cannot be read, with none).
  void load(std::function<void()> ready);
  /// Copies the folder's files to the browser's storage.
  void save();

  const std::filesystem::path& folder() const { return folder_; }
  /// Saves that have reached the browser's storage so far.
  int saves_done() const { return saves_done_; }
  /// No save is running or waiting.
  bool idle() const { return !saving_ && !save_again_; }

  /// Called from the page's script when a load or save has ended.
  void loaded(bool ok);
  void saved(bool ok);

 private:
  std::filesystem::path folder_;
  std::function<void()> ready_;
  bool saving_ = false;
  bool save_again_ = false;
  int saves_done_ = 0;
};

}  // namespace app::web
