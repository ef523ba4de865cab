#pragma once

#include <cstdint>
#include <string_view>

namespace engine::prefs {

/// The checksum stored beside each entry: a 64-bit FNV-1a hash of the key's
/// length, its bytes and the value, so that a key that lost or changed a byte
/// and a value with a changed byte both fail it.
std::int64_t row_checksum(std::string_view key, std::int32_t value);

}  // namespace engine::prefs
