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

/// content_file for many names of one folder: the folder's own real path is
/// worked out once, at the first name, instead of once per name (a scene's
/// first load checks dozens of template paths). Each file's path is still
/// resolved on disk, links included.
class ContentFolder {
 public:
  ContentFolder(std::filesystem::path folder, bool allow_subfolders)
      : folder_(std::move(folder)), allow_subfolders_(allow_subfolders) {}

  std::optional<std::filesystem::path> file(std::string_view name, std::string& error);

 private:
  std::filesystem::path folder_;
  bool allow_subfolders_;
  std::optional<std::filesystem::path> real_folder_;
};

}  // namespace engine
