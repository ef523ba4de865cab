/*
 * Keeps a folder in step with the browser's IndexedDB through Emscripten's IDBFS. Each sync
 * finishes later, when its JavaScript callback enters through the exported C functions, which pass
 * the result to the object in the_storage. load must come before save, because it mounts the
 * folder.
 */
#include "app/web/web_storage.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

namespace app::web {

namespace {

WebStorage* the_storage = nullptr;

}  // namespace

WebStorage::WebStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
  the_storage = this;
}

void WebStorage::load(std::function<void()> ready) {
  ready_ = std::move(ready);
  // clang-format off
  EM_ASM({
    const folder = UTF8ToString($0);
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      err('roadworks: cannot mount ' + folder + ': ' + e);
      _roadworks_web_storage_loaded(0);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) err('roadworks: reading the browser storage: ' + error);
      _roadworks_web_storage_loaded(error ? 0 : 1);
    });
  }, folder_.c_str());
  // clang-format on
}

void WebStorage::loaded(bool ok) {
  // A failed mount and a failed read both end here, and ready still runs.
  if (!ok) {
    std::fprintf(stderr,
                 "roadworks: the browser's storage cannot be read; progress is kept for this "
                 "visit only\n");
  }
  if (ready_) {
    // Emptied before the call, so a second report cannot run it again.
    auto ready = std::move(ready_);
    ready_ = nullptr;
    ready();
  }
}

void WebStorage::save() {
  // Three calls in a row give one running save and one follow-up.
  if (saving_) {
    save_again_ = true;
    return;
  }
  saving_ = true;
  // clang-format off
  EM_ASM({
    FS.syncfs(false, function(error) {
      if (error) err('roadworks: writing the browser storage: ' + error);
      _roadworks_web_storage_saved(error ? 0 : 1);
    });
  });
  // clang-format on
}

void WebStorage::saved(bool ok) {
  saving_ = false;
  if (ok) {
    ++saves_done_;
  } else {
    std::fprintf(stderr, "roadworks: the data folder did not reach the browser's storage\n");
  }
  // Also runs after a failure. saving_ must already be false, or save() would only set the flag
  // again.
  if (save_again_) {
    save_again_ = false;
    save();
  }
}

}  // namespace app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void roadworks_web_storage_loaded(int ok) {
  if (app::web::the_storage != nullptr) {
    app::web::the_storage->loaded(ok != 0);
  }
}

EMSCRIPTEN_KEEPALIVE void roadworks_web_storage_saved(int ok) {
  if (app::web::the_storage != nullptr) {
    app::web::the_storage->saved(ok != 0);
  }
}

}  // extern "C"
