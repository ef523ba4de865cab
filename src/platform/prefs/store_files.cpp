/*
 * Judges whether the log beside a store belongs to it, and gathers what is left of a damaged
 * store. Both jobs read the files into memory and work on those copies, leaving the files as they
 * are. The log is parsed, matched by page size and identity, and replayed into an in-memory image.
 * The first job opens that image as a database to test it; the second reads it through SQLite and
 * then record by record.
 */
#include "platform/prefs/store_files.h"

#include <fstream>
#include <iterator>

#include "platform/prefs/record_scan.h"
#include "platform/prefs/wal_log.h"

namespace engine::prefs {
namespace {

// A store is a few pages; anything far larger is read no further.
constexpr std::uintmax_t kMaxReadBytes = 64U * 1024U * 1024U;

// Nullopt means missing, unreadable or over the size limit; an empty file gives an empty string,
// so callers can tell the two apart.
std::optional<std::string> read_bytes(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxReadBytes) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

// The page size is the two-byte big-endian field at offset 16, hence the shift that drops the two
// bytes after it. 65536 does not fit in 16 bits and is stored as 1. An image too short for the
// field gives 0.
std::uint32_t page_size_of(std::string_view main) {
  const std::uint32_t field = big_endian_at(main, 16) >> 16;
  return field == 1 ? 65536U : field;
}

Entries valid_rows(Database& db) {
  Entries out;
  for (const auto& [key, value] : db.list().rows) {
    if (value.valid) {
      out.emplace(key, value.value);
    }
  }
  return out;
}

// Why the committed transactions of `log` are not this store's, or empty.
std::string log_problem(std::string_view main, const WalLog& log, std::string_view log_bytes,
                        Database& main_db) {
  // An empty main file has no page size to compare, so the log is then judged by its replay alone.
  if (!main.empty() && log.page_size != page_size_of(main)) {
    return "its pages are " + std::to_string(log.page_size) + " bytes, the store's " +
           std::to_string(page_size_of(main));
  }
  const FileIdentity ours = identity_of(main);
  if (ours.application_id == kApplicationId) {
    // The store writes its first page in every transaction.
    const std::optional<std::string_view> first = newest_page(log, log_bytes, 1);
    if (!first) {
      return "it holds no copy of the store's first page";
    }
    const FileIdentity theirs = identity_of(*first);
    if (theirs.application_id != kApplicationId || theirs.store_id != ours.store_id) {
      return "it belongs to another database";
    }
  }
  Database::Opened replayed = Database::open_image(replayed_image(main, log, log_bytes));
  if (!replayed.db) {
    return "replayed, it gives a damaged store (" + replayed.status.message + ")";
  }
  if (ours.application_id != kApplicationId) {
    // A store from before it had its own number: its log must at least keep
    // every key the file holds (entries are never deleted in play).
    const Entries after = valid_rows(*replayed.db);
    std::size_t lost = 0;
    // Only keys are compared, since a newer value is a normal change. If the file holds a, b and c
    // and the replay gives a, b and d, one key is lost and the log is refused.
    for (const auto& [key, value] : valid_rows(main_db)) {
      lost += after.contains(key) ? 0 : 1;
    }
    if (lost > 0) {
      return "replayed, it would lose " + std::to_string(lost) + " of the store's keys";
    }
  }
  return {};
}

}  // namespace

std::filesystem::path log_of(const std::filesystem::path& file) {
  std::filesystem::path out = file;
  // Appends to the file name itself, so "prefs.db" gives "prefs.db-wal"; `/=` would name an entry
  // inside it.
  out += "-wal";
  return out;
}

std::string main_file_bytes(const std::filesystem::path& file) {
  return read_bytes(file).value_or(std::string());
}

std::optional<ForeignLog> find_foreign_log(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(log_of(file), error)) {
    return std::nullopt;
  }
  const std::optional<std::string> log_bytes = read_bytes(log_of(file));
  if (!log_bytes || log_bytes->empty()) {
    return std::nullopt;
  }
  const WalLog log = read_wal_log(*log_bytes);
  if (log.valid_header && log.committed.empty()) {
    return std::nullopt;  // nothing SQLite would replay
  }
  std::string main;
  if (std::filesystem::exists(file, error)) {
    const std::optional<std::string> read = read_bytes(file);
    if (!read) {
      return std::nullopt;
    }
    main = *read;
  }
  // Opened without the log, so that the entries handed back are those of the main file by itself.
  Database::Opened main_db = Database::open_image(main);
  if (!main_db.db) {
    return std::nullopt;
  }
  std::string problem = log.valid_header ? log_problem(main, log, *log_bytes, *main_db.db)
                                         : std::string("it is not a write-ahead log");
  if (problem.empty()) {
    return std::nullopt;
  }
  return ForeignLog{std::move(problem), valid_rows(*main_db.db)};
}

Entries recover_entries(const std::filesystem::path& file) {
  std::string image = main_file_bytes(file);
  if (const std::optional<std::string> log_bytes = read_bytes(log_of(file))) {
    const WalLog log = read_wal_log(*log_bytes);
    // Only a log that is plainly this store's: a foreign one would bring its rows.
    const std::optional<std::string_view> first = newest_page(log, *log_bytes, 1);
    const FileIdentity ours = identity_of(image);
    // `valid_header` needs no test here: a log that failed it has no committed frames, so `first`
    // is empty. The page sizes must agree because the replay places pages by the log's size.
    if (first && log.page_size == page_size_of(image) && ours.application_id == kApplicationId &&
        identity_of(*first).application_id == kApplicationId &&
        identity_of(*first).store_id == ours.store_id) {
      image = replayed_image(image, log, *log_bytes);
    }
  }
  // Passed as a copy, because the scan below still needs the image.
  Entries found = Database::salvage(image);
  for (auto& [key, value] : scan_records(image)) {
    found.emplace(key, value);  // SQLite's reading wins where it reached
  }
  return found;
}

}  // namespace engine::prefs
