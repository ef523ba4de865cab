/*
 * Finds the machine's physical memory in whole MB of 1024 * 1024 bytes. The kernel's memory text
 * is tried first, and the system's page counts are used when it cannot be opened or parsed.
 */
#include "platform/device/system_memory.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

namespace {
constexpr std::int64_t kKibPerMib = 1024;
constexpr std::int64_t kBytesPerMib = 1024 * 1024;

// Rejects zero as well as values too big for int, so a machine with under 1 MB counts as unknown.
std::optional<int> to_mb(std::int64_t mb) {
  if (mb <= 0 || mb > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(mb);
}
}  // namespace

std::optional<int> parse_meminfo_total_mb(std::istream& meminfo) {
  std::string line;
  while (std::getline(meminfo, line)) {
    constexpr std::string_view kKey = "MemTotal:";
    // A search limited to position 0 is a prefix test, so the key is not matched further along a
    // line.
    if (line.rfind(kKey, 0) != 0) {
      continue;
    }
    const std::size_t digits = line.find_first_not_of(" \t", kKey.size());
    if (digits == std::string::npos) {
      return std::nullopt;
    }
    std::int64_t kib = 0;
    const char* first = line.data() + digits;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, kib);
    // The number must be followed by exactly " kB". "MemTotal: 16384000 kB" gives 16384000 / 1024
    // = 16000.
    if (error != std::errc() ||
        std::string_view(end, static_cast<std::size_t>(last - end)) != " kB") {
      return std::nullopt;
    }
    return to_mb(kib / kKibPerMib);
  }
  return std::nullopt;
}

std::optional<int> system_memory_mb() {
  std::ifstream meminfo("/proc/meminfo");
  if (meminfo) {
    if (auto mb = parse_meminfo_total_mb(meminfo)) {
      return mb;
    }
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) {
    return std::nullopt;
  }
  // Widened before multiplying so the byte count does not overflow a 32-bit long: 2097152 pages of
  // 4096 bytes give 8192 MB.
  return to_mb(static_cast<std::int64_t>(pages) * page_size / kBytesPerMib);
}

}  // namespace engine
