/*
 * Runs the key's length, its bytes and the value through one running hash; stored checksums depend
 * on this order and these widths.
 */
#include "platform/prefs/row_checksum.h"

#include <cstring>

namespace engine::prefs {
namespace {

constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kPrime = 1099511628211ULL;

// Takes the word low byte first by shifting, so the result is the same whatever the machine's byte
// order.
std::uint64_t mix(std::uint64_t hash, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) {
    hash = (hash ^ ((word >> (8 * i)) & 0xffU)) * kPrime;
  }
  return hash;
}

}  // namespace

std::int64_t row_checksum(std::string_view key, std::int32_t value) {
  std::uint64_t hash = mix(kOffsetBasis, static_cast<std::uint32_t>(key.size()));
  for (const char c : key) {
    hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  }
  hash = mix(hash, static_cast<std::uint32_t>(value));
  std::int64_t out = 0;
  std::memcpy(&out, &hash, sizeof out);
  return out;
}

}  // namespace engine::prefs
