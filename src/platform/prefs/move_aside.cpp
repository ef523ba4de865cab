#include "platform/prefs/move_aside.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace engine::prefs {
namespace {

// Files SQLite keeps beside a database; a stale -wal or -journal left next to
// a fresh file would be replayed into it.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-journal", "-shm"};

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

std::string utc_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::array<char, 32> text{};
  const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
  return std::string(text.data(), size);
}

// A leftover companion also blocks a name, since it would otherwise end up beside a database it
// does not belong to.
bool taken(const std::filesystem::path& name) {
  std::error_code ignored;
  if (std::filesystem::exists(name, ignored)) {
    return true;
  }
  for (std::string_view suffix : kCompanions) {
    if (std::filesystem::exists(with_suffix(name, suffix), ignored)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::filesystem::path move_aside(const std::filesystem::path& file, std::error_code& error) {
  const std::string base = file.string() + ".corrupt-" + utc_stamp();
  std::filesystem::path target = base;
  for (int n = 2; taken(target); ++n) {
    target = base + "-" + std::to_string(n);
  }

  // A log may be there without its file; it is kept aside all the same.
  std::error_code missing;
  if (std::filesystem::exists(file, missing)) {
    std::filesystem::rename(file, target, error);
    if (error) {
      return {};
    }
  }
  for (std::string_view suffix : kCompanions) {
    const std::filesystem::path companion = with_suffix(file, suffix);
    if (!std::filesystem::exists(companion, missing)) {
      continue;
    }
    std::filesystem::rename(companion, with_suffix(target, suffix), error);
    if (error) {
      return {};
    }
  }
  return target;
}

}  // namespace engine::prefs
