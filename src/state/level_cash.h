#pragma once

#include <cstdint>
#include <limits>

/// The cash a completed level earns.
namespace level_cash {

inline constexpr std::int32_t kPerLevel = 1000;

/// "cash" after one more completed level: 1000 more, held at the largest value
/// an entry can take instead of wrapping round to a negative amount.
constexpr std::int32_t after_level(std::int32_t cash) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  return cash > kMost - kPerLevel ? kMost : cash + kPerLevel;
}

}  // namespace level_cash
