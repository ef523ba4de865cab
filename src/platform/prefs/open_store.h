#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/prefs/prefs_database.h"

namespace engine::prefs {

/// The database a store ends up with, and the file behind it.
struct OpenedStore {
  std::unique_ptr<Database> db;  // null only if not even memory could be had
  std::filesystem::path file;    // empty when the store lives in memory
};

/// Opens `data_dir`/`file_name`, creating the directory if needed. A damaged
/// file is moved aside and replaced by a fresh one; a directory or file that
/// cannot be used leaves the store in memory. Either case writes one error line.
OpenedStore open_store(const std::filesystem::path& data_dir, std::string_view file_name);

/// A store that lives in memory only.
OpenedStore open_memory_store();

}  // namespace engine::prefs
