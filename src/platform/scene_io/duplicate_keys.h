#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A key that an object of a JSON text names twice. The parser keeps the last
/// value and drops the first without a word, so an edit that pasted a block
/// twice, or a merge that kept both sides, would lose content silently.
struct DuplicateKey {
  std::string key;
  std::size_t line = 0;  // where the second one stands, 1-based
  std::size_t column = 0;
  std::size_t first_line = 0;
};

/// The first duplicate key of `text`, which must already parse as JSON.
std::optional<DuplicateKey> find_duplicate_key(std::string_view text);

}  // namespace engine
