/*
 * Converts between string_view and SQLite's pointer with an int length, so text keeps its full
 * size even with NUL bytes inside.
 */
#include "platform/prefs/sqlite_handles.h"

#include <limits>

namespace engine::prefs {

int bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
  // Checked before the cast to int, which could turn a larger size negative.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return SQLITE_TOOBIG;
  }
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
}

std::string_view column_text(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (text == nullptr) {
    return {};
  }
  // sqlite3_column_bytes must follow sqlite3_column_text to measure the text form.
  const int size = sqlite3_column_bytes(stmt, column);
  // Points into SQLite's own buffer: copy it before the statement is stepped, reset or finalized.
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

}  // namespace engine::prefs
