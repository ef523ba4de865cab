#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file `<folder>/<name>.json` for a name taken from data: a relative
/// path of plain parts (one part only unless `allow_subfolders`) that stays
/// inside `folder`, symbolic links included. nullopt with `error` set when the
/// name is empty, absolute, has "." or ".." parts, or leaves the folder.
std::optional<std::filesystem::path> content_file(const std::filesystem::path& folder,
                                                  std::string_view name, bool allow_subfolders,
                                                  std::string& error);

}  // namespace engine
