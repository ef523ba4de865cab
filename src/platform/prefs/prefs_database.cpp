#include "platform/prefs/prefs_database.h"

#include <limits>
#include <string>
#include <system_error>

namespace engine::prefs {
namespace {

// A write lock held by another process (a second copy of the game) is waited
// for this long before the commit is retried next frame.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

int step_once(sqlite3_stmt* stmt) {
  StatementUse use(stmt);
  return sqlite3_step(stmt);
}

StoredValue read_value(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) {
    return {0, false};
  }
  const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return {0, false};
  }
  return {static_cast<int32_t>(value), true};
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

Database::Database(Connection connection) : connection_(std::move(connection)) {}

Database::~Database() = default;

Database::Opened Database::open_file(const std::filesystem::path& file) {
  return open_at(file.string());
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
  const int rc =
      sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
      return {false, true, "integrity check failed: " + std::string(verdict)};
    }
  } else if (rc != SQLITE_DONE) {
    return failure("reading the schema", rc);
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
  return prepare_all();
}

Status Database::configure() {
  // Durability: in WAL mode a transaction is in the -wal file (handed to the
  // OS) before COMMIT returns, so it survives the process being killed at any
  // point; synchronous=NORMAL only leaves the newest transactions exposed to a
  // power cut or OS crash, never to corruption. flush() checkpoints, which
  // syncs, for the moments that must also outlast a power cut. Where WAL is not
  // available SQLite stays in rollback-journal mode, which is just as safe
  // against a killed process.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable};
  for (const char* sql : setup) {
    const int rc = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      return failure("preparing the file", rc);
    }
  }
  return find_ != nullptr ? Status{} : prepare_all();
}

Status Database::prepare_all() {
  struct Wanted {
    Statement& target;
    const char* sql;
  };
  const Wanted wanted[] = {
      {find_, "SELECT value FROM prefs WHERE key = ?1"},
      {list_, "SELECT key, value FROM prefs ORDER BY key"},
      {upsert_,
       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {erase_all_, "DELETE FROM prefs"},
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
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
    out.value = read_value(stmt, 0);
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
    out.rows.emplace_back(std::string(column_text(stmt, 0)), read_value(stmt, 1));
  }
  if (rc != SQLITE_DONE) {
    out.status = failure("listing entries", rc);
    out.rows.clear();
  }
  return out;
}

Status Database::write(const Entries& entries) {
  const int begin_rc = step_once(begin_.get());
  if (begin_rc != SQLITE_DONE) {
    return abandon_transaction("starting a transaction", begin_rc);
  }
  sqlite3_stmt* stmt = upsert_.get();
  for (const auto& [key, value] : entries) {
    StatementUse use(stmt);
    int rc = bind_text(stmt, 1, key);
    if (rc == SQLITE_OK) {
      rc = sqlite3_bind_int(stmt, 2, value);
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) {
      return abandon_transaction("writing '" + key + "'", rc);
    }
  }
  const int commit_rc = step_once(commit_.get());
  if (commit_rc != SQLITE_DONE) {
    return abandon_transaction("committing", commit_rc);
  }
  return {};
}

Status Database::erase_all() {
  // A single statement outside a transaction commits by itself.
  const int rc = step_once(erase_all_.get());
  return rc == SQLITE_DONE ? Status{} : failure("deleting every entry", rc);
}

Status Database::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           nullptr, nullptr);
  return rc == SQLITE_OK ? Status{} : failure("checkpointing", rc);
}

}  // namespace engine::prefs
