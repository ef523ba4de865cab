#include "platform/prefs/open_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/move_aside.h"

namespace engine::prefs {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

OpenedStore in_memory_after(const std::string& problem) {
  log().error(problem + "; keeping preferences in memory for this run");
  return open_memory_store();
}

OpenedStore replace_damaged(const std::filesystem::path& file, const std::string& problem) {
  const std::string head = "prefs: " + quoted(file) + " is damaged (" + problem + ")";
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
  log().error(head + "; moved it to " + quoted(moved) + " and started a fresh file");
  return {std::move(fresh.db), file};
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
  Database::Opened opened = Database::open_file(file);
  if (opened.db) {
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
