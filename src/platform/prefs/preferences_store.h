#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace prefs {
class Database;
}

/// The game's persistent settings and progress: 32-bit signed integers under
/// exact, case-sensitive keys, kept in `prefs.sqlite3` in the data directory.
/// Writes wait in memory until commit_pending() (once per frame) so a burst of
/// changes costs one transaction. Problems with the file or the disk are
/// reported once to the engine log and never lose what was written this run.
/// Main thread only.
class PreferencesStore {
 public:
  /// Name of the database file inside the data directory.
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  /// Opens or creates `data_dir`/prefs.sqlite3 (and the directory). Never fails:
  /// a damaged file is moved aside and replaced; a file or directory that cannot
  /// be written is read without being changed and this run's changes stay in
  /// memory; an unusable directory gives a store that lives in memory for this run.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& data_dir);
  /// A store that lives in memory only (tests, tools).
  static std::unique_ptr<PreferencesStore> in_memory();

  /// Commits pending entries.
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  /// The value under `key`, pending or stored; `default_value` when absent.
  int32_t get_int(std::string_view key, int32_t default_value = 0) const;
  /// Whether `key` holds a value, pending or stored.
  bool has_key(std::string_view key) const;
  /// Sets `key` to `value`; kept pending until the next commit.
  void set_int(std::string_view key, int32_t value);

  /// Writes every pending entry in one transaction (called once per frame).
  /// On failure the entries stay pending and are retried on the next call.
  void commit_pending();
  /// Commits now and syncs the file, for moments that must outlast a crash of
  /// the whole machine (leaving a level, going to the background).
  void flush();
  /// Called at the end of each flush that committed everything: the web
  /// build copies the data folder to the browser's storage then.
  void set_after_flush(std::function<void()> hook) { after_flush_ = std::move(hook); }

  /// Every key with its value, pending ones included, sorted by key bytes.
  std::vector<std::pair<std::string, int32_t>> all() const;
  /// Removes every entry, pending and stored, committed at once.
  void clear();

  /// Whether entries are kept on disk (false for in-memory stores and fallbacks).
  bool persistent() const { return db_ != nullptr && !file_.empty() && !read_only_; }
  /// Whether the store shows a file it cannot write: reads start from what the
  /// file holds, and changes are kept in memory for this run.
  bool read_only() const { return read_only_; }
  /// The database file (also for a read-only store); empty when the store
  /// lives in memory only.
  const std::filesystem::path& file_path() const { return file_; }
  /// Number of entries waiting for the next commit.
  std::size_t pending_count() const { return pending_.size(); }

 private:
  PreferencesStore(std::unique_ptr<prefs::Database> db, std::filesystem::path file, bool read_only);

  std::optional<int32_t> read_stored(std::string_view key) const;
  void report_bad_value(std::string_view key, bool checksum_failed) const;
  void report_read_failure(const std::string& message) const;
  std::string where() const;

  std::unique_ptr<prefs::Database> db_;  // null only if not even memory was available
  std::filesystem::path file_;
  bool read_only_ = false;  // db_ is an in-memory copy of file_
  std::map<std::string, int32_t, std::less<>> pending_;
  std::function<void()> after_flush_;

  // Repeated failures (one per frame) are logged once until things work again.
  bool write_failing_ = false;
  mutable bool read_failing_ = false;
  mutable std::set<std::string, std::less<>> reported_bad_keys_;
};

}  // namespace engine
