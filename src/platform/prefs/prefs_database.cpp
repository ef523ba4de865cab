#include "platform/prefs/prefs_database.h"

#include <cstring>

#include <limits>
#include <string>
#include <system_error>

#include "platform/prefs/row_checksum.h"
#include "platform/prefs/wal_log.h"

namespace engine::prefs {
namespace {

// A write lock held by another process (a second copy of the game) is waited
// for this long before the commit is retried next frame.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL, "
    "checksum INTEGER) WITHOUT ROWID";
// Setting the application id writes the first page, where the store's own
// number also lives, into every transaction: a log without that page, or
// with another store's number on it, is not this store's.
constexpr const char* kMarkOurs = "PRAGMA application_id = 1381452627";
static_assert(kApplicationId == 1381452627);

/// Text fit for one log line: SQLite's integrity report holds newlines.
std::string one_line(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "; ";
    } else if (c != '\r') {
      out.push_back(c);
    }
  }
  return out;
}

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

int step_once(sqlite3_stmt* stmt) {
  StatementUse use(stmt);
  return sqlite3_step(stmt);
}

// The value in `column` and the checksum in the column after it (NULL for a
// row not written since checksums came in).
StoredValue read_value(sqlite3_stmt* stmt, int column, std::string_view key) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) {
    return {0, false};
  }
  const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return {0, false};
  }
  const auto value32 = static_cast<int32_t>(value);
  if (sqlite3_column_type(stmt, column + 1) != SQLITE_NULL &&
      (sqlite3_column_type(stmt, column + 1) != SQLITE_INTEGER ||
       sqlite3_column_int64(stmt, column + 1) != row_checksum(key, value32))) {
    return {0, false, true};
  }
  return {value32, true};
}

// A fresh store's own number: random, never 0 (which marks "none yet").
std::int32_t new_store_id() {
  std::int32_t id = 0;
  while (id == 0) {
    sqlite3_randomness(sizeof id, &id);
  }
  return id;
}

bool unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

// `file` as an SQLite file: URI with an empty authority; every other byte is
// percent-encoded so that '?', '#' and '%' in a directory name stay part of
// the name instead of starting parameters.
std::string file_uri(const std::filesystem::path& file) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) {
    absolute = file;
  }
  std::string out = "file://";
  for (const char c : absolute.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (unreserved(c)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0f]);
    }
  }
  return out;
}

}  // namespace

FileIdentity identity_of(std::string_view first_page) {
  if (first_page.size() < 100) {
    return {};
  }
  return {static_cast<std::int32_t>(big_endian_at(first_page, 68)),
          static_cast<std::int32_t>(big_endian_at(first_page, 60))};
}

Database::Database(Connection connection) : connection_(std::move(connection)) {}

Database::~Database() = default;

Database::Opened Database::open_file(const std::filesystem::path& file) {
  // As a URI of our own: a data folder named "file:..." must not be read as
  // one (SQLite's URI names would put the store elsewhere, or in memory).
  return open_at(file_uri(file));
}

namespace {

// An in-memory connection holding `image`. A log-mode file is marked as a
// rollback-journal one first: memory has no log, and the bytes are the whole
// database here.
int deserialize_into(sqlite3* handle, std::string& image) {
  if (image.size() >= 20 && image[18] == 2 && image[19] == 2) {
    image[18] = 1;
    image[19] = 1;
  }
  const auto size = static_cast<sqlite3_int64>(image.size());
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.empty() ? 1 : image.size()));
  if (buffer == nullptr) {
    return SQLITE_NOMEM;
  }
  if (!image.empty()) {
    std::memcpy(buffer, image.data(), image.size());
  }
  return sqlite3_deserialize(handle, "main", buffer, size, size,
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
}

Connection memory_connection(int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return Connection(raw);
}

}  // namespace

Database::Opened Database::open_image(std::string image) {
  int rc = SQLITE_OK;
  std::unique_ptr<Database> db(new Database(memory_connection(rc)));
  if (rc == SQLITE_OK) {
    rc = deserialize_into(db->connection_.get(), image);
  }
  if (rc != SQLITE_OK) {
    return {nullptr, db->failure("reading a copy", rc)};
  }
  sqlite3_extended_result_codes(db->connection_.get(), 1);
  Status status = db->check_file();
  if (status.ok) {
    status = db->configure();
  }
  if (!status.ok) {
    return {nullptr, std::move(status)};
  }
  return {std::move(db), {}};
}

Entries Database::salvage(std::string image) {
  Entries out;
  int rc = SQLITE_OK;
  const Connection connection = memory_connection(rc);
  if (rc != SQLITE_OK || deserialize_into(connection.get(), image) != SQLITE_OK) {
    return out;
  }
  // With the checksum column first; a store from before it has none.
  for (const char* sql :
       {"SELECT key, value, checksum FROM prefs", "SELECT key, value, NULL FROM prefs"}) {
    Statement query;
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(connection.get(), sql, -1, &raw, nullptr);
    query.reset(raw);
    if (rc != SQLITE_OK) {
      continue;
    }
    while (sqlite3_step(query.get()) == SQLITE_ROW) {
      const std::string key(column_text(query.get(), 0));
      const StoredValue value = read_value(query.get(), 1, key);
      if (value.valid) {
        out.insert_or_assign(key, value.value);
      }
    }
    break;
  }
  return out;
}

Database::Opened Database::open_memory() {
  return open_at(":memory:");
}

Database::Opened Database::open_copy(const std::filesystem::path& file) {
  Opened source = open_source(file);
  if (!source.db) {
    return source;
  }
  Status status = source.db->check_file();
  if (!status.ok) {
    return {nullptr, std::move(status)};
  }
  Opened copy = open_memory();
  if (!copy.db) {
    return copy;
  }
  status = copy.db->copy_from(*source.db);
  if (status.ok) {
    // The copy is an ordinary in-memory database from here on; this also
    // creates the table when the file had none yet.
    status = copy.db->configure();
  }
  if (!status.ok) {
    return {nullptr, std::move(status)};
  }
  return copy;
}

Database::Opened Database::open_source(const std::filesystem::path& file) {
  // Without a write-ahead log beside the file, the main file holds everything
  // and "immutable" reads it without locks and without creating a -shm or
  // -wal, which a read-only directory would refuse and which must not appear
  // there anyway. With a log, it is read the ordinary way so that its newest
  // transactions are seen too.
  std::filesystem::path wal = file;
  wal += "-wal";
  std::error_code ignored;
  const bool has_log = std::filesystem::exists(wal, ignored);
  const std::string uri = file_uri(file) + (has_log ? "" : "?immutable=1");

  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  std::unique_ptr<Database> db(new Database(Connection(raw)));
  if (rc != SQLITE_OK) {
    return {nullptr, db->failure("opening read-only", rc)};
  }
  sqlite3_extended_result_codes(db->connection_.get(), 1);
  sqlite3_busy_timeout(db->connection_.get(), kBusyTimeoutMs);
  return {std::move(db), {}};
}

Status Database::copy_from(Database& source) {
  sqlite3* from = source.connection_.get();
  sqlite3* to = connection_.get();
  // A backup into memory needs both sides to use the same page size.
  Statement size_query;
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(from, "PRAGMA page_size", -1, &raw, nullptr);
  size_query.reset(raw);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(size_query.get());
  }
  if (rc != SQLITE_ROW) {
    return source.failure("reading the page size", rc);
  }
  const std::string set_size =
      "PRAGMA page_size=" + std::to_string(sqlite3_column_int(size_query.get(), 0));
  rc = sqlite3_exec(to, set_size.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return failure("preparing the copy", rc);
  }

  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (backup == nullptr) {
    return failure("starting the copy", sqlite3_errcode(to));
  }
  rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    return source.failure("copying the entries", rc);
  }
  return {};
}

Database::Opened Database::open_at(const std::string& name) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(
      name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
  // Even a failed open hands back a handle that must be closed.
  std::unique_ptr<Database> db(new Database(Connection(raw)));
  if (rc != SQLITE_OK) {
    return {nullptr, db->failure("opening", rc)};
  }
  sqlite3* handle = db->connection_.get();
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a -wal into it:
  // a damaged file is moved aside exactly as it was found.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(handle, "main") == 1) {
    return {nullptr, {false, false, "the file can only be opened read-only"}};
  }

  Status status = db->check_file();
  if (status.ok) {
    status = db->configure();
  }
  if (!status.ok) {
    return {nullptr, std::move(status)};
  }
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(db), {}};
}

// Reads only: nothing is written to a file before it is known to be ours.
Status Database::check_file() {
  sqlite3* handle = connection_.get();
  table_exists_ = false;
  has_checksums_ = false;
  // The first read of the file: a non-database fails here with SQLITE_NOTADB.
  // The full check, not quick_check: only it notices keys out of order, which
  // make lookups miss entries that are there. The file is a few pages.
  Statement check;
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
  check.reset(raw);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check.get());
  }
  if (rc == SQLITE_ROW) {
    const std::string_view verdict = column_text(check.get(), 0);
    if (verdict != "ok") {
      return {false, true, "integrity check failed: " + one_line(verdict)};
    }
  } else if (rc != SQLITE_DONE) {
    return failure("reading the schema", rc);
  }

  Statement owner;
  rc = sqlite3_prepare_v2(handle, "PRAGMA application_id", -1, &raw, nullptr);
  owner.reset(raw);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(owner.get());
  }
  if (rc != SQLITE_ROW) {
    return failure("reading the application id", rc);
  }
  const int application_id = sqlite3_column_int(owner.get(), 0);
  if (application_id != 0 && application_id != kApplicationId) {
    return {false, true,
            "the file belongs to another program (application id " +
                std::to_string(application_id) + ")"};
  }

  Statement kind;
  rc = sqlite3_prepare_v2(handle, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &raw,
                          nullptr);
  kind.reset(raw);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(kind.get());
  }
  if (rc == SQLITE_DONE) {
    return {};  // a new file: configure() creates the table
  }
  if (rc != SQLITE_ROW) {
    return failure("reading the schema", rc);
  }
  const std::string_view type = column_text(kind.get(), 0);
  if (type != "table") {
    return {false, true, "'prefs' is a " + std::string(type) + ", not a table"};
  }
  table_exists_ = true;
  Statement column;
  has_checksums_ = sqlite3_prepare_v2(handle, "SELECT checksum FROM prefs LIMIT 0", -1, &raw,
                                      nullptr) == SQLITE_OK;
  column.reset(raw);
  Status status = prepare_all();
  return status.ok ? check_rows() : status;
}

// Every row that carries a checksum must match it: a key that lost a byte or
// a changed value is damage that SQLite's page checks do not see.
Status Database::check_rows() {
  const Listing listing = list();
  if (!listing.status.ok) {
    return listing.status;
  }
  for (const auto& [key, value] : listing.rows) {
    if (value.checksum_failed) {
      return {false, true, "an entry fails its checksum"};
    }
  }
  return {};
}

Status Database::configure() {
  // Durability: in WAL mode a transaction is in the -wal file (handed to the
  // OS) before COMMIT returns, so it survives the process being killed at any
  // point; synchronous=NORMAL only leaves the newest transactions exposed to a
  // power cut or OS crash, never to corruption. flush() checkpoints, which
  // syncs, for the moments that must also outlast a power cut. Where WAL is not
  // available SQLite stays in rollback-journal mode, which is just as safe
  // against a killed process.
#ifdef __EMSCRIPTEN__
  // In the browser the file system has no shared memory for WAL's index, so
  // the store keeps SQLite's rollback journal (DELETE mode), as safe against
  // a killed tab. The files live in memory there and reach the browser's
  // storage, in one IndexedDB transaction, when the store is flushed.
  const char* setup[] = {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=NORMAL"};
#else
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"};
#endif
  for (const char* sql : setup) {
    const int rc = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      return failure("preparing the file", rc);
    }
  }
  if (!table_exists_) {
    // A new store: the table with its checksums, and the store's own number.
    const std::string store_id = "PRAGMA user_version = " + std::to_string(new_store_id());
    for (const char* sql : {kCreateTable, store_id.c_str(), kMarkOurs}) {
      const int rc = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        return failure("preparing the file", rc);
      }
    }
    table_exists_ = true;
    has_checksums_ = true;
    return prepare_all();
  }
  return find_ != nullptr ? Status{} : prepare_all();
}

// A store written before checksums existed gains them, and its own number,
// with its first write.
Status Database::add_checksums() {
  sqlite3* handle = connection_.get();
  const std::string store_id = "PRAGMA user_version = " + std::to_string(new_store_id());
  Status status = run_in_transaction("adding checksums", [&]() -> Status {
    for (const char* sql : {"ALTER TABLE prefs ADD COLUMN checksum INTEGER", store_id.c_str()}) {
      const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        return failure("adding checksums", rc);
      }
    }
    Statement rows;
    Statement update;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(handle, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    rows.reset(raw);
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v2(handle, "UPDATE prefs SET checksum = ?2 WHERE key = ?1", -1, &raw,
                              nullptr);
      update.reset(raw);
    }
    if (rc != SQLITE_OK) {
      return failure("adding checksums", rc);
    }
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      const std::string key(column_text(rows.get(), 0));
      const StoredValue value = read_value(rows.get(), 1, key);
      if (!value.valid) {
        continue;  // read as absent; it gains a checksum when it is set again
      }
      StatementUse use(update.get());
      rc = bind_text(update.get(), 1, key);
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int64(update.get(), 2, row_checksum(key, value.value));
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_step(update.get());
      }
      if (rc != SQLITE_DONE) {
        return failure("adding checksums", rc);
      }
    }
    return rc == SQLITE_DONE ? Status{} : failure("adding checksums", rc);
  });
  if (!status.ok) {
    return status;
  }
  has_checksums_ = true;
  return prepare_all();
}

Status Database::mark_ours() {
  const int rc = step_once(mark_.get());
  return rc == SQLITE_DONE ? Status{} : failure("marking the store", rc);
}

Status Database::run_in_transaction(std::string_view what, const std::function<Status()>& body) {
  const int begin_rc = step_once(begin_.get());
  if (begin_rc != SQLITE_DONE) {
    return abandon_transaction("starting a transaction", begin_rc);
  }
  Status status = body();
  if (status.ok) {
    status = mark_ours();
  }
  if (!status.ok) {
    if (sqlite3_get_autocommit(connection_.get()) == 0) {
      step_once(rollback_.get());
    }
    return status;
  }
  const int commit_rc = step_once(commit_.get());
  if (commit_rc != SQLITE_DONE) {
    return abandon_transaction(std::string("committing (") + std::string(what) + ")", commit_rc);
  }
  return {};
}

Status Database::prepare_all() {
  struct Wanted {
    Statement& target;
    const char* sql;
  };
  // A store from before checksums reads as if every row had none, and is
  // written only after add_checksums().
  const Wanted wanted[] = {
      {find_, has_checksums_ ? "SELECT value, checksum FROM prefs WHERE key = ?1"
                             : "SELECT value, NULL FROM prefs WHERE key = ?1"},
      {list_, has_checksums_ ? "SELECT key, value, checksum FROM prefs ORDER BY key"
                             : "SELECT key, value, NULL FROM prefs ORDER BY key"},
      {upsert_, has_checksums_ ? "INSERT INTO prefs (key, value, checksum) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value, "
                                 "checksum = excluded.checksum"
                               : "SELECT 1"},
      {erase_all_, "DELETE FROM prefs"},
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
      {mark_, kMarkOurs},
  };
  for (const Wanted& w : wanted) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(connection_.get(), w.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    w.target.reset(raw);
    if (rc != SQLITE_OK) {
      Status status = failure("the prefs table has an unexpected layout", rc);
      // A plain SQL error here means the table is not the one we write.
      status.damaged = status.damaged || (rc & 0xff) == SQLITE_ERROR;
      return status;
    }
  }
  return {};
}

Status Database::failure(std::string_view what, int rc) const {
  Status status{false, is_damage(rc), std::string(what) + ": "};
  sqlite3* handle = connection_.get();
  status.message += handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
  const int os_error = handle != nullptr ? sqlite3_system_errno(handle) : 0;
  if (os_error != 0) {
    status.message += " (" + std::generic_category().message(os_error) + ")";
  }
  return status;
}

Status Database::abandon_transaction(std::string_view what, int rc) {
  Status status = failure(what, rc);
  if (sqlite3_get_autocommit(connection_.get()) == 0) {
    step_once(rollback_.get());
  }
  return status;
}

Database::Lookup Database::find(std::string_view key) const {
  Lookup out;
  sqlite3_stmt* stmt = find_.get();
  StatementUse use(stmt);
  int rc = bind_text(stmt, 1, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
  }
  if (rc == SQLITE_ROW) {
    out.value = read_value(stmt, 0, key);
  } else if (rc != SQLITE_DONE) {
    out.status = failure("reading '" + std::string(key) + "'", rc);
  }
  return out;
}

Database::Listing Database::list() const {
  Listing out;
  sqlite3_stmt* stmt = list_.get();
  StatementUse use(stmt);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key(column_text(stmt, 0));
    StoredValue value = read_value(stmt, 1, key);
    out.rows.emplace_back(std::move(key), value);
  }
  if (rc != SQLITE_DONE) {
    out.status = failure("listing entries", rc);
    out.rows.clear();
  }
  return out;
}

Status Database::write(const Entries& entries) {
  if (!has_checksums_) {
    if (Status added = add_checksums(); !added.ok) {
      return added;
    }
  }
  return run_in_transaction("writing", [&]() -> Status {
    sqlite3_stmt* stmt = upsert_.get();
    for (const auto& [key, value] : entries) {
      StatementUse use(stmt);
      int rc = bind_text(stmt, 1, key);
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(stmt, 2, value);
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int64(stmt, 3, row_checksum(key, value));
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
      }
      if (rc != SQLITE_DONE) {
        return failure("writing '" + key + "'", rc);
      }
    }
    return {};
  });
}

Status Database::erase_all() {
  return run_in_transaction("deleting every entry", [&]() -> Status {
    const int rc = step_once(erase_all_.get());
    return rc == SQLITE_DONE ? Status{} : failure("deleting every entry", rc);
  });
}

Status Database::fold_log() {
  const int rc = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                           nullptr, nullptr);
  return rc == SQLITE_OK ? Status{} : failure("checkpointing", rc);
}

Status Database::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           nullptr, nullptr);
  return rc == SQLITE_OK ? Status{} : failure("checkpointing", rc);
}

}  // namespace engine::prefs
