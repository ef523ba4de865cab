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
  /// `db` is an in-memory copy of `file`, which cannot be written.
  bool read_only = false;
};

/// Opens `data_dir`/`file_name`, creating the directory if needed. A damaged
/// file is moved aside and replaced by a fresh one; a file or directory that
/// cannot be written is read into memory, where this run's changes stay; a
/// directory or file that cannot be used at all leaves the store in memory,
/// empty. Each of these cases writes one error line naming the cause.
OpenedStore open_store(const std::filesystem::path& data_dir, std::string_view file_name);

/// A store that lives in memory only.
OpenedStore open_memory_store();

}  // namespace engine::prefs
