#include "platform/prefs/open_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/store_files.h"

namespace engine::prefs {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

OpenedStore in_memory_after(const std::string& problem) {
  log().error(problem + "; keeping preferences in memory for this run");
  return open_memory_store();
}

std::string keys_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " key" : " keys");
}

// Moves `file` and its companions aside and starts a fresh file holding
// `kept`. `head` says what was wrong, `moved` what was moved ("it", "the
// file and its log"); `what_kept` ends the one line.
OpenedStore start_over(const std::filesystem::path& file, const std::string& head,
                       const std::string& moved_what, const Entries& kept,
                       const std::string& what_kept) {
  std::error_code error;
  const std::filesystem::path moved = move_aside(file, error);
  if (error) {
    return in_memory_after(head + " and could not be moved aside: " + error.message());
  }
  Database::Opened fresh = Database::open_file(file);
  if (!fresh.db) {
    return in_memory_after(head + "; moved it to " + quoted(moved) +
                           " but could not start a fresh file: " + fresh.status.message);
  }
  if (!kept.empty()) {
    if (const Status written = fresh.db->write(kept); !written.ok) {
      return in_memory_after(head + "; moved it to " + quoted(moved) +
                             " but could not write the fresh file: " + written.message);
    }
    fresh.db->checkpoint();
  }
  log().error(head + "; moved " + moved_what + " to " + quoted(moved) +
              " and started a fresh file " + what_kept);
  return {std::move(fresh.db), file};
}

OpenedStore replace_damaged(const std::filesystem::path& file, const std::string& problem) {
  const Entries kept = recover_entries(file);
  return start_over(file, "prefs: " + quoted(file) + " is damaged (" + problem + ")", "it", kept,
                    "with the " + keys_text(kept.size()) + " that could still be read");
}

OpenedStore replace_foreign_log(const std::filesystem::path& file, const ForeignLog& foreign) {
  return start_over(file,
                    "prefs: " + quoted(log_of(file)) + " is not the log of " + quoted(file) + " (" +
                        foreign.problem + ")",
                    "the file and its log", foreign.kept,
                    "with the " + keys_text(foreign.kept.size()) + " the file holds");
}

// Why the store cannot write to `file` in `data_dir`, or empty when it can as
// far as the system tells. SQLite creates its -wal and -shm files beside the
// database, so a directory that takes no new files is as bad as a read-only file.
std::string read_only_cause(const std::filesystem::path& data_dir,
                            const std::filesystem::path& file) {
  // The reason as the system words it: "Permission denied", "Read-only file system".
  const auto refused = [](const std::filesystem::path& path, int mode, std::string& reason) {
    if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) {
      return false;
    }
    reason = std::generic_category().message(errno);
    return true;
  };
  std::string reason;
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored) && refused(file, W_OK, reason)) {
    return quoted(file) + " is read-only (" + reason + ")";
  }
  if (refused(data_dir, W_OK | X_OK, reason)) {
    return "data directory " + quoted(data_dir) + " is read-only (" + reason + ")";
  }
  return {};
}

// Shows what `file` holds without changing anything on disk; this run's
// changes stay in memory.
OpenedStore read_only_copy(const std::filesystem::path& file, const std::string& cause) {
  const std::string head = "prefs: " + cause;
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    return in_memory_after(head + "; nothing is saved there yet");
  }
  if (const std::optional<ForeignLog> foreign = find_foreign_log(file)) {
    // Nothing on disk may change: show what the file alone holds.
    Database::Opened alone = Database::open_image(main_file_bytes(file));
    if (alone.db) {
      log().error(head + "; " + quoted(log_of(file)) + " is not its log (" + foreign->problem +
                  "); showing the " + keys_text(foreign->kept.size()) + " saved in " +
                  quoted(file) + " but keeping this run's changes in memory");
      return {std::move(alone.db), file, true};
    }
  }
  Database::Opened copy = Database::open_copy(file);
  if (copy.db) {
    log().error(head + "; showing the preferences saved in " + quoted(file) +
                " but keeping this run's changes in memory");
    return {std::move(copy.db), file, true};
  }
  if (copy.status.damaged) {
    return replace_damaged(file, copy.status.message);
  }
  return in_memory_after(head + "; cannot read " + quoted(file) + ": " + copy.status.message);
}

}  // namespace

OpenedStore open_store(const std::filesystem::path& data_dir, std::string_view file_name) {
  const std::string where = "prefs: cannot use data directory " + quoted(data_dir);
  std::error_code error;
  std::filesystem::create_directories(data_dir, error);
  if (!error && !std::filesystem::is_directory(data_dir, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    return in_memory_after(where + ": " + error.message());
  }

  const std::filesystem::path file = data_dir / file_name;
  if (const std::string cause = read_only_cause(data_dir, file); !cause.empty()) {
    return read_only_copy(file, cause);
  }
  // Before SQLite replays a log into the file, see that it is the file's own.
  if (const std::optional<ForeignLog> foreign = find_foreign_log(file)) {
    return replace_foreign_log(file, *foreign);
  }
  std::error_code ignored;
  const bool had_log = std::filesystem::exists(log_of(file), ignored);
  Database::Opened opened = Database::open_file(file);
  if (opened.db) {
    if (had_log) {
      // Into the main file with the log checked: a later log is then judged
      // against this store's number as the file holds it.
      opened.db->fold_log();
    }
    return {std::move(opened.db), file};
  }
  if (opened.status.damaged) {
    return replace_damaged(file, opened.status.message);
  }
  return in_memory_after(where + ": " + quoted(file) + ": " + opened.status.message);
}

OpenedStore open_memory_store() {
  Database::Opened opened = Database::open_memory();
  if (!opened.db) {
    // The store then keeps every entry pending, which still reads and writes.
    log().error("prefs: cannot create an in-memory database: " + opened.status.message);
  }
  return {std::move(opened.db), {}};
}

}  // namespace engine::prefs
