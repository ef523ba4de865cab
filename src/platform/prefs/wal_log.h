#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

/// What a write-ahead log file holds, read the way SQLite reads it: the
/// frames from the start whose salts and running checksum hold, up to the
/// last frame that ends a transaction. SQLite replays a log without asking
/// whose it is, so the store reads it first itself.
struct WalLog {
  /// The header is a log's (magic, version, checksum). A file that is not a
  /// log at all is not replayed by SQLite either.
  bool valid_header = false;
  std::uint32_t page_size = 0;
  struct Frame {
    std::uint32_t page = 0;  ///< 1-based page number
    std::size_t offset = 0;  ///< of the page's bytes in the log
  };
  /// The frames of committed transactions, in the order they were written.
  std::vector<Frame> committed;
  /// Database size in pages after the last committed transaction.
  std::uint32_t pages_after = 0;
};

/// Reads `bytes` as a write-ahead log.
WalLog read_wal_log(std::string_view bytes);

/// The newest committed copy of page `page` in the log, or nullopt.
std::optional<std::string_view> newest_page(const WalLog& log, std::string_view bytes,
                                            std::uint32_t page);

/// The database as SQLite would see it with the log replayed: `main` with
/// every committed frame written over it, cut to the last transaction's size.
std::string replayed_image(std::string_view main, const WalLog& log, std::string_view bytes);

/// A big-endian 32-bit number at `offset` of `bytes` (0 past the end).
std::uint32_t big_endian_at(std::string_view bytes, std::size_t offset);

}  // namespace engine::prefs
