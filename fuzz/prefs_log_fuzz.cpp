// Opens a preferences store beside a write-ahead log of arbitrary bytes. The
// input is a 4-byte little-endian length, that many bytes of the store's main
// file, and the rest as its -wal. Whatever the log holds, the store must open,
// and every key the main file holds must still be there: a log that is not
// the store's own must never replace its entries.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "platform/prefs/prefs_database.h"

namespace {

const std::filesystem::path& data_dir() {
  static const std::filesystem::path dir = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "prefs_log_fuzz.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::abort();
    }
    return std::filesystem::path(folder);
  }();
  return dir;
}

void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) {
    return 0;
  }
  const std::size_t main_size =
      static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8) |
      (static_cast<std::size_t>(data[2]) << 16) | (static_cast<std::size_t>(data[3]) << 24);
  if (main_size > size - 4) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view main = bytes.substr(4, main_size);
  const std::string_view log = bytes.substr(4 + main_size);

  engine::log().set_echo(nullptr);
  engine::log().clear();
  for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
    std::filesystem::remove_all(entry.path());
  }
  const std::filesystem::path file = data_dir() / engine::PreferencesStore::kFileName;
  write_bytes(file, main);
  std::filesystem::path log_file = file;
  log_file += "-wal";
  write_bytes(log_file, log);

  // What the main file holds by itself, read as the store reads a copy.
  engine::prefs::Database::Opened alone = engine::prefs::Database::open_image(std::string(main));

  const auto store = engine::PreferencesStore::open(data_dir());
  if (store == nullptr) {
    __builtin_trap();  // opening never fails
  }
  if (alone.db) {
    for (const auto& [key, value] : alone.db->list().rows) {
      if (value.valid && !store->has_key(key)) {
        __builtin_trap();  // a key of the main file was lost
      }
    }
  }
  store->set_int("level", 7);
  store->flush();
  if (store->get_int("level") != 7) {
    __builtin_trap();
  }
  return 0;
}
