/*
 * Lays a map of pending int32 entries over a database and turns database failures into answers
 * callers can use. Reads try the map first and then the database; set_int touches only the map,
 * and commit_pending hands the whole map to the database, emptying it only if the write succeeds.
 * A failing read or write is logged once, and the next success rearms that report. With no
 * database the map alone holds the entries.
 */
#include "platform/prefs/preferences_store.h"

#include "platform/core/log.h"
#include "platform/prefs/open_store.h"
#include "platform/prefs/prefs_database.h"

namespace engine {

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& data_dir) {
  prefs::OpenedStore opened = prefs::open_store(data_dir, kFileName);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<PreferencesStore>(
      new PreferencesStore(std::move(opened.db), std::move(opened.file), opened.read_only));
}

std::unique_ptr<PreferencesStore> PreferencesStore::in_memory() {
  prefs::OpenedStore opened = prefs::open_memory_store();
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(opened.db), {}, false));
}

PreferencesStore::PreferencesStore(std::unique_ptr<prefs::Database> db, std::filesystem::path file,
                                   bool read_only)
    : db_(std::move(db)), file_(std::move(file)), read_only_(read_only) {}

PreferencesStore::~PreferencesStore() {
  // Commits only: the checkpoint and the after_flush_ hook run in flush() alone.
  commit_pending();
}

int32_t PreferencesStore::get_int(std::string_view key, int32_t default_value) const {
  if (const auto it = pending_.find(key); it != pending_.end()) {
    return it->second;
  }
  return read_stored(key).value_or(default_value);
}

bool PreferencesStore::has_key(std::string_view key) const {
  return pending_.contains(key) || read_stored(key).has_value();
}

void PreferencesStore::set_int(std::string_view key, int32_t value) {
  // Setting a key to 1 and then 5 before a commit leaves one entry, 5; a std::string is built only
  // for a key not yet pending.
  if (const auto it = pending_.find(key); it != pending_.end()) {
    it->second = value;
  } else {
    pending_.emplace(std::string(key), value);
  }
}

void PreferencesStore::commit_pending() {
  // Without a database the pending map is the store.
  if (pending_.empty() || db_ == nullptr) {
    return;
  }
  // The write is one transaction of upserts, so after a failure the same map can be sent again
  // whole.
  const prefs::Status status = db_->write(pending_);
  if (!status.ok) {
    if (!write_failing_) {
      log().error("prefs: cannot save " + std::to_string(pending_.size()) + " entries to " +
                  where() + ": " + status.message + "; keeping them and retrying every frame");
      write_failing_ = true;
    }
    return;
  }
  pending_.clear();
  if (write_failing_) {
    log().debug("prefs: saving to " + where() + " works again");
    write_failing_ = false;
  }
}

void PreferencesStore::flush() {
  commit_pending();
  // commit_pending() returns nothing, so entries left in the map are the sign that it failed.
  if (db_ == nullptr || !pending_.empty()) {
    return;
  }
  // The data is already committed; a failed sync only weakens power-cut safety.
  const prefs::Status synced = db_->checkpoint();
  if (!synced.ok) {
    log().debug("prefs: cannot sync " + where() + ": " + synced.message);
  }
  // Reached even when the sync failed or nothing was pending, because the entries are committed
  // either way.
  if (after_flush_) {
    after_flush_();
  }
}

std::vector<std::pair<std::string, int32_t>> PreferencesStore::all() const {
  std::map<std::string, int32_t, std::less<>> merged;
  if (db_ != nullptr) {
    prefs::Database::Listing listing = db_->list();
    if (!listing.status.ok) {
      report_read_failure(listing.status.message);
    } else {
      read_failing_ = false;
    }
    // A failed listing comes back without rows, which leaves just the pending entries in the
    // result.
    for (auto& [key, stored] : listing.rows) {
      if (stored.valid) {
        merged.emplace(std::move(key), stored.value);
      } else {
        report_bad_value(key, stored.checksum_failed);
      }
    }
  }
  // Pending values go in last so they win: stored a=1 with pending a=2 and b=3 gives a=2, b=3.
  for (const auto& [key, value] : pending_) {
    merged.insert_or_assign(key, value);
  }
  return {merged.begin(), merged.end()};
}

void PreferencesStore::clear() {
  // Dropped first, or the next commit would write these entries back into the emptied table.
  pending_.clear();
  if (db_ == nullptr) {
    return;
  }
  const prefs::Status status = db_->erase_all();
  if (!status.ok) {
    log().error("prefs: cannot clear " + where() + ": " + status.message);
  }
}

std::optional<int32_t> PreferencesStore::read_stored(std::string_view key) const {
  if (db_ == nullptr) {
    return std::nullopt;
  }
  const prefs::Database::Lookup found = db_->find(key);
  if (!found.status.ok) {
    report_read_failure(found.status.message);
    return std::nullopt;
  }
  // Finding no row is still a successful read, so the flag is reset before the value is looked at.
  read_failing_ = false;
  if (!found.value.has_value()) {
    return std::nullopt;
  }
  if (!found.value->valid) {
    report_bad_value(key, found.value->checksum_failed);
    return std::nullopt;
  }
  return found.value->value;
}

void PreferencesStore::report_bad_value(std::string_view key, bool checksum_failed) const {
  if (reported_bad_keys_.contains(key)) {
    return;
  }
  // Keys are never taken out again, so a bad entry read every frame costs one log line per store.
  reported_bad_keys_.emplace(key);
  log().error("prefs: entry '" + std::string(key) + "' in " + where() +
              (checksum_failed ? " fails its checksum" : " is not a 32-bit integer") +
              "; treating it as absent until it is set again");
}

void PreferencesStore::report_read_failure(const std::string& message) const {
  if (!read_failing_) {
    log().error("prefs: cannot read " + where() + ": " + message +
                "; answering with pending entries and defaults");
    read_failing_ = true;
  }
}

std::string PreferencesStore::where() const {
  if (file_.empty()) {
    return "the in-memory preferences";
  }
  const std::string quoted = "'" + file_.string() + "'";
  return read_only_ ? "the in-memory copy of " + quoted : quoted;
}

}  // namespace engine
