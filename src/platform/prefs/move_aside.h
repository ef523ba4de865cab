#pragma once

#include <filesystem>
#include <system_error>

namespace engine::prefs {

/// Renames a damaged database `file` to `<file>.corrupt-<UTC time>` (with a
/// number added if that is taken), together with its -wal, -journal and -shm
/// companions, so that nothing in it is lost and a fresh file can take its
/// place. Returns the new name, or sets `error` and returns an empty path.
std::filesystem::path move_aside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine::prefs
