#pragma once

#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace engine::prefs {

struct ConnectionCloser {
  // close_v2 so that a connection never outlives its statements in a half-closed state.
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
/// An open SQLite connection, closed when the owner goes.
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
/// A prepared statement, kept for the connection's lifetime and reused.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// One use of a reused statement: resets it on scope exit so that it holds no
/// read transaction and no stale bindings between uses.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;  // not owned
};

/// Binds `text` (any bytes, not NUL-terminated) to parameter `index` (1-based).
int bind_text(sqlite3_stmt* stmt, int index, std::string_view text);

/// Column `column` (0-based) of the current row as text; empty for NULL.
std::string_view column_text(sqlite3_stmt* stmt, int column);

}  // namespace engine::prefs
