#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/sqlite_handles.h"

namespace engine::prefs {

/// Entries waiting to be written, by key.
using Entries = std::map<std::string, int32_t, std::less<>>;

/// The outcome of a database operation, worded for the log.
struct Status {
  bool ok = true;
  /// The file itself is bad (not a database, failed its check, foreign layout),
  /// as opposed to the disk or directory refusing us.
  bool damaged = false;
  std::string message;
};

/// A value as read back. `valid` is false when the row does not hold a 32-bit
/// integer (a hand-edited file, say).
struct StoredValue {
  int32_t value = 0;
  bool valid = true;
  /// The row carries a checksum that does not match its key and value.
  bool checksum_failed = false;
};

/// Marks a database as a roadworks preferences store (`PRAGMA application_id`).
inline constexpr std::int32_t kApplicationId = 0x52574B53;  // "RWKS"

/// What the first page of a database file says about whose it is.
struct FileIdentity {
  std::int32_t application_id = 0;  ///< kApplicationId once the store has written
  std::int32_t store_id = 0;        ///< this store's own random number (user_version)
};

/// The identity fields of a database image's first page (zeros if too short).
FileIdentity identity_of(std::string_view first_page);

/// The SQL side of the preferences: one table of (key, value) rows behind
/// statements prepared once at open.
class Database {
 public:
  struct Opened {
    std::unique_ptr<Database> db;  // null when opening failed
    Status status;
  };
  struct Lookup {
    Status status;
    std::optional<StoredValue> value;  // empty when the key is absent
  };
  struct Listing {
    Status status;
    std::vector<std::pair<std::string, StoredValue>> rows;  // sorted by key bytes
  };

  /// Opens or creates the database file and checks that it is sound and ours.
  static Opened open_file(const std::filesystem::path& file);
  /// A database that lives in memory only.
  static Opened open_memory();
  /// An in-memory database holding a copy of `file`, which is read without
  /// being changed (for a file or directory that cannot be written). Later
  /// writes go to the copy only. A damaged file is reported as damaged.
  static Opened open_copy(const std::filesystem::path& file);
  /// An in-memory database made of `image`, the bytes of a database file,
  /// checked as a file is. Later writes go to memory only.
  static Opened open_image(std::string image);
  /// The entries that can still be read from `image` through SQLite, each
  /// with a valid value and a matching (or no) checksum; reading stops at
  /// the first damaged page.
  static Entries salvage(std::string image);

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  Lookup find(std::string_view key) const;
  Listing list() const;
  /// Writes every entry in one transaction; on failure nothing is written.
  Status write(const Entries& entries);
  /// Deletes every row, committed at once.
  Status erase_all();
  /// Copies committed transactions from the write-ahead log into the main file
  /// and syncs it; a no-op when the file is not in WAL mode.
  Status checkpoint();
  /// Copies the write-ahead log into the main file and empties it.
  Status fold_log();

 private:
  explicit Database(Connection connection);
  static Opened open_at(const std::string& name);
  static Opened open_source(const std::filesystem::path& file);
  Status copy_from(Database& source);
  Status check_file();
  Status check_rows();
  Status configure();
  Status prepare_all();
  Status add_checksums();
  Status mark_ours();
  Status run_in_transaction(std::string_view what, const std::function<Status()>& body);
  Status failure(std::string_view what, int rc) const;
  Status abandon_transaction(std::string_view what, int rc);

  // Declared first so that it is closed after the statements are finalized.
  Connection connection_;
  Statement find_;
  Statement list_;
  Statement upsert_;
  Statement erase_all_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement mark_;  // rewrites the first page, so that every transaction's log holds it

  bool table_exists_ = false;
  /// The table has a checksum column (stores written before it existed do not
  /// until their next write).
  bool has_checksums_ = false;
};

}  // namespace engine::prefs
