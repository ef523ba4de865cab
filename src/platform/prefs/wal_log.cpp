/*
 * Parses a SQLite write-ahead log and applies it to a copy of the main file's bytes. Reading
 * checks the header, then each frame in order, and stops at the first that does not fit; only
 * frames up to the last commit are kept. Frames are remembered as offsets, so the page lookup and
 * the replay must be given the same log bytes that were parsed.
 */
#include "platform/prefs/wal_log.h"

namespace engine::prefs {
namespace {

constexpr std::uint32_t kMagicLittle = 0x377f0682;  // checksums of little-endian words
constexpr std::uint32_t kMagicBig = 0x377f0683;     // checksums of big-endian words
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

struct Checksum {
  std::uint32_t s0 = 0;
  std::uint32_t s1 = 0;
};

std::uint32_t little_endian_at(std::string_view bytes, std::size_t offset) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]));
  };
  return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words.
Checksum add_to_checksum(Checksum sum, std::string_view bytes, bool big) {
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    const std::uint32_t a = big ? big_endian_at(bytes, i) : little_endian_at(bytes, i);
    const std::uint32_t b = big ? big_endian_at(bytes, i + 4) : little_endian_at(bytes, i + 4);
    // The second sum uses the first one already updated, so the order matters; both wrap at 32
    // bits. From zero, words 1 and 2 give (1, 3), then words 3 and 4 give (7, 14).
    sum.s0 += a + sum.s1;
    sum.s1 += b + sum.s0;
  }
  return sum;
}

bool valid_page_size(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

std::uint32_t big_endian_at(std::string_view bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) {
    return 0;
  }
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]));
  };
  return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

WalLog read_wal_log(std::string_view bytes) {
  WalLog log;
  if (bytes.size() < kHeaderBytes) {
    return log;
  }
  const std::uint32_t magic = big_endian_at(bytes, 0);
  if (magic != kMagicLittle && magic != kMagicBig) {
    return log;
  }
  const bool big = magic == kMagicBig;
  const std::uint32_t page_size = big_endian_at(bytes, 8);
  // Covers the header up to its own checksum, and is carried on as the starting sum for the first
  // frame.
  Checksum sum = add_to_checksum({}, bytes.substr(0, 24), big);
  if (big_endian_at(bytes, 4) != kVersion || !valid_page_size(page_size) ||
      sum.s0 != big_endian_at(bytes, 24) || sum.s1 != big_endian_at(bytes, 28)) {
    return log;
  }
  log.valid_header = true;
  log.page_size = page_size;
  const std::uint32_t salt1 = big_endian_at(bytes, 16);
  const std::uint32_t salt2 = big_endian_at(bytes, 20);

  std::vector<WalLog::Frame> pending;
  for (std::size_t at = kHeaderBytes; at + kFrameHeaderBytes + page_size <= bytes.size();
       at += kFrameHeaderBytes + page_size) {
    const std::uint32_t page = big_endian_at(bytes, at);
    const std::uint32_t pages_after = big_endian_at(bytes, at + 4);
    // A restarted log gets new salts, so frames left from an earlier round differ here and end the
    // log.
    if (page == 0 || big_endian_at(bytes, at + 8) != salt1 ||
        big_endian_at(bytes, at + 12) != salt2) {
      break;
    }
    // Covers the page number and commit field, then the page, but not the salts or the stored
    // sums. The sum runs on from frame to frame, so nothing after a bad frame can be checked.
    sum = add_to_checksum(sum, bytes.substr(at, 8), big);
    sum = add_to_checksum(sum, bytes.substr(at + kFrameHeaderBytes, page_size), big);
    if (sum.s0 != big_endian_at(bytes, at + 16) || sum.s1 != big_endian_at(bytes, at + 20)) {
      break;
    }
    pending.push_back({page, at + kFrameHeaderBytes});
    // A nonzero count marks a commit and gives the database's size in pages. Frames for pages 2, 3
    // (commit) and 5 leave 2 and 3 committed; 5 stays pending and is dropped.
    if (pages_after != 0) {
      log.committed.insert(log.committed.end(), pending.begin(), pending.end());
      pending.clear();
      log.pages_after = pages_after;
    }
  }
  return log;
}

std::optional<std::string_view> newest_page(const WalLog& log, std::string_view bytes,
                                            std::uint32_t page) {
  for (auto it = log.committed.rbegin(); it != log.committed.rend(); ++it) {
    if (it->page == page) {
      return bytes.substr(it->offset, log.page_size);
    }
  }
  return std::nullopt;
}

std::string replayed_image(std::string_view main, const WalLog& log, std::string_view bytes) {
  std::string image(main);
  if (log.committed.empty()) {
    return image;
  }
  // Grows or cuts the image to the size at the last commit: 3 pages of 4096 bytes make 12288.
  image.resize(static_cast<std::size_t>(log.pages_after) * log.page_size, '\0');
  for (const WalLog::Frame& frame : log.committed) {
    if (frame.page > log.pages_after) {
      continue;  // cut off by a later transaction
    }
    // Pages count from 1, so page 3 of 4096 bytes starts at 8192. Going in log order lets a later
    // copy of a page overwrite an earlier one.
    image.replace(static_cast<std::size_t>(frame.page - 1) * log.page_size, log.page_size,
                  bytes.substr(frame.offset, log.page_size));
  }
  return image;
}

}  // namespace engine::prefs
