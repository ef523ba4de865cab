// Opens a preferences store whose file holds arbitrary bytes, then reads,
// writes, flushes and closes it. Whatever the file held, the store must open,
// and a value flushed to a store kept on disk must be there when it is opened
// again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"

namespace {

const std::filesystem::path& data_dir() {
  static const std::filesystem::path dir = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "prefs_store_fuzz.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::abort();
    }
    return std::filesystem::path(folder);
  }();
  return dir;
}

void empty_data_dir() {
  for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log().set_echo(nullptr);
  engine::log().clear();
  empty_data_dir();
  {
    std::ofstream out(data_dir() / engine::PreferencesStore::kFileName,
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  bool kept_on_disk = false;
  {
    const auto store = engine::PreferencesStore::open(data_dir());
    if (store == nullptr) {
      __builtin_trap();  // opening never fails
    }
    for (const auto& [key, value] : store->all()) {
      if (store->get_int(key, value ^ 1) != value) {
        __builtin_trap();  // every listed entry reads back
      }
    }
    (void)store->get_int("level");
    store->set_int("level", 7);
    store->commit_pending();
    store->set_int("cash", 2147483647);
    store->flush();
    if (store->get_int("level") != 7 || store->get_int("cash") != 2147483647) {
      __builtin_trap();
    }
    kept_on_disk = store->persistent();
  }
  if (kept_on_disk) {
    const auto again = engine::PreferencesStore::open(data_dir());
    if (again->get_int("level") != 7 || again->get_int("cash") != 2147483647) {
      __builtin_trap();  // a flushed value was lost
    }
  }
  return 0;
}
