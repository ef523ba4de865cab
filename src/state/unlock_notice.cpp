/*
 * Keeps one counter in a function-local static, starting from 0 at each run.
 */
#include "state/unlock_notice.h"

namespace unlock_notice {

namespace {
std::uint64_t& counted() {
  static std::uint64_t value = 0;
  return value;
}
}  // namespace

void count_unlock() {
  ++counted();
}

std::uint64_t unlocks() {
  return counted();
}

}  // namespace unlock_notice
