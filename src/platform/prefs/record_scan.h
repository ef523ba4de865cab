#pragma once

#include <string_view>

#include "platform/prefs/prefs_database.h"

namespace engine::prefs {

/// Entries found by reading `bytes` (a damaged database file) as SQLite
/// records at every offset, whatever the page headers and cell pointers say.
/// A row with a checksum counts only when it matches; a row written before
/// checksums existed counts when its key is printable text. When a key turns
/// up more than once (an older copy left in free space), the larger value
/// wins: the game's counters only grow.
Entries scan_records(std::string_view bytes);

}  // namespace engine::prefs
