#pragma once

#include <istream>
#include <optional>

namespace engine {

/// The "MemTotal" line of /proc/meminfo text, in MB; unset when absent or malformed.
std::optional<int> parse_meminfo_total_mb(std::istream& meminfo);

/// Physical memory of this machine in MB, from /proc/meminfo or else sysconf;
/// unset when neither tells.
std::optional<int> system_memory_mb();

}  // namespace engine
