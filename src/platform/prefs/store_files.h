#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/prefs_database.h"

namespace engine::prefs {

/// A write-ahead log beside the store that is not the store's own: SQLite
/// would replay it into the file, and another database's pages would
/// replace the store's. `kept` is every entry the main file holds.
struct ForeignLog {
  std::string problem;  ///< why the log is not ours, for the log line
  Entries kept;
};

/// Looks at `file` and its -wal before SQLite does. Nullopt when there is no
/// log, a log SQLite would not replay, a log of this store, or a main file
/// too damaged to say (the damaged-file path deals with that).
std::optional<ForeignLog> find_foreign_log(const std::filesystem::path& file);

/// Every entry that can still be read from a damaged `file` (with its log
/// replayed when the log fits it): through SQLite as far as it reads, then by
/// scanning the bytes for records.
Entries recover_entries(const std::filesystem::path& file);

/// The -wal file beside `file`.
std::filesystem::path log_of(const std::filesystem::path& file);

/// The bytes of the main file alone, without its log (empty when unreadable).
std::string main_file_bytes(const std::filesystem::path& file);

}  // namespace engine::prefs
