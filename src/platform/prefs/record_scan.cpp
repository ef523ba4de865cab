/*
 * Recovers key and value pairs from raw bytes without relying on any page structure. The scan
 * tries to parse a record at each offset; a try reads the length fields, then the column types,
 * then the columns, and gives up at the first thing that does not fit. What passes the range test
 * and the checksum or text test is merged into a map with one value per key.
 */
#include "platform/prefs/record_scan.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/prefs/row_checksum.h"

namespace engine::prefs {
namespace {

// Keys the game writes are short; a longer "key" is not one of ours.
constexpr std::size_t kMaxKeyBytes = 1024;

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;

  // SQLite's variable-length integer: up to nine bytes, seven bits each but the last.
  std::optional<std::uint64_t> varint() {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= bytes.size()) {
        return std::nullopt;
      }
      const auto byte = static_cast<unsigned char>(bytes[at++]);
      // The ninth byte has no continuation bit and gives all eight of its bits, which fills the
      // 64: 8 * 7 + 8.
      if (i == 8) {
        return (value << 8) | byte;
      }
      value = (value << 7) | (byte & 0x7fU);
      if ((byte & 0x80U) == 0) {
        return value;
      }
    }
    return std::nullopt;
  }
};

bool is_integer_type(std::uint64_t type) {
  return (type >= 1 && type <= 6) || type == 8 || type == 9;
}

std::size_t integer_size(std::uint64_t type) {
  static constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  return type < 10 ? kSizes[type] : 0;
}

// Types 8 and 9 stand for the constants 0 and 1 and take no bytes. For the others `bytes` must not
// be empty, or `bits - 1` would wrap. The bytes are big-endian two's complement: type 1 with byte
// 0xff gives 255, has its top bit set and becomes -1.
std::int64_t read_integer(std::string_view bytes, std::uint64_t type) {
  if (type == 8 || type == 9) {
    return type == 9 ? 1 : 0;
  }
  std::uint64_t value = 0;
  for (const char c : bytes) {
    value = (value << 8) | static_cast<unsigned char>(c);
  }
  const std::size_t bits = 8 * bytes.size();
  if (bits < 64 && (value & (std::uint64_t{1} << (bits - 1))) != 0) {
    value |= ~std::uint64_t{0} << bits;  // sign-extend
  }
  return static_cast<std::int64_t>(value);
}

bool printable_text(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      return false;
    }
  }
  return true;
}

struct Found {
  std::string key;
  std::int32_t value = 0;
};

// A (key, value[, checksum]) record starting at `start`, if one is there.
std::optional<Found> record_at(std::string_view bytes, std::size_t start) {
  Reader in{bytes, start};
  const auto payload = in.varint();
  // Taken before the header size is read, because that size counts its own bytes too.
  const std::size_t header_start = in.at;
  const auto header_size = in.varint();
  if (!payload || !header_size || *header_size < 3 || *header_size > 32 ||
      *payload > bytes.size()) {
    return std::nullopt;
  }
  std::uint64_t types[3] = {0, 0, 0};
  int columns = 0;
  while (in.at < header_start + *header_size) {
    const auto type = in.varint();
    // A fourth column is refused before it could be written past the end of `types`.
    if (!type || columns == 3) {
      return std::nullopt;
    }
    types[columns++] = *type;
  }
  if (in.at != header_start + *header_size || columns < 2) {
    return std::nullopt;
  }
  // Text has odd types from 13 up with a length of (type - 13) / 2, so type 23 is a five-byte key.
  // A third type of 0 is NULL, a row without a checksum.
  if (types[0] < 13 || types[0] % 2 == 0 || !is_integer_type(types[1]) ||
      (columns == 3 && types[2] != 0 && !is_integer_type(types[2]))) {
    return std::nullopt;
  }
  const std::size_t key_size = static_cast<std::size_t>((types[0] - 13) / 2);
  const std::size_t body =
      key_size + integer_size(types[1]) + (columns == 3 ? integer_size(types[2]) : 0);
  // Header and columns must fill the payload exactly: a four-byte header, five-byte key, one-byte
  // value and eight-byte checksum need a payload of 18.
  if (key_size > kMaxKeyBytes || *payload != *header_size + body ||
      header_start + *payload > bytes.size()) {
    return std::nullopt;
  }
  std::size_t at = header_start + *header_size;
  const std::string_view key = bytes.substr(at, key_size);
  at += key_size;
  const std::int64_t value = read_integer(bytes.substr(at, integer_size(types[1])), types[1]);
  at += integer_size(types[1]);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  const auto value32 = static_cast<std::int32_t>(value);
  if (columns == 3 && types[2] != 0) {
    const std::int64_t sum = read_integer(bytes.substr(at, integer_size(types[2])), types[2]);
    if (sum != row_checksum(key, value32)) {
      return std::nullopt;
    }
  } else if (!printable_text(key)) {
    return std::nullopt;
  }
  return Found{std::string(key), value32};
}

}  // namespace

Entries scan_records(std::string_view bytes) {
  Entries found;
  for (std::size_t start = 0; start < bytes.size(); ++start) {
    const std::optional<Found> row = record_at(bytes, start);
    if (!row) {
      continue;
    }
    const auto [it, inserted] = found.emplace(row->key, row->value);
    if (!inserted && row->value > it->second) {
      it->second = row->value;
    }
  }
  return found;
}

}  // namespace engine::prefs
