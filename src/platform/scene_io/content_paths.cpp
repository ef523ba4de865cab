/*
 * Turns a name taken from content data into the path of a .json file below a folder, and refuses
 * names that would lead out of it. The text of the name is checked first, then the disk: a walk
 * looks for symbolic links, and the full path is resolved when it meets one. The order matters,
 * because the walk relies on "." and ".." parts having been refused already.
 */
#include "platform/scene_io/content_paths.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Returns the reason for refusing the name, or an empty string when it is accepted.
std::string check_parts(std::string_view name, bool allow_subfolders) {
  if (name.empty()) {
    return "the name is empty";
  }
  if (name.front() == '/') {
    return "an absolute path is not allowed";
  }
  for (const char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') {
      return "control characters and backslashes are not allowed";
    }
    if (c == '/' && !allow_subfolders) {
      return "a folder is not allowed";
    }
  }
  std::string_view rest = name;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty()) {
      return "an empty part is not allowed";
    }
    if (part == "." || part == "..") {
      return "\".\" and \"..\" are not allowed";
    }
    if (slash == std::string_view::npos) {
      return {};
    }
    // A trailing slash leaves an empty rest, which the next round refuses: "a/" gives "a", then
    // "".
    rest.remove_prefix(slash + 1);
  }
}

// Compares whole parts; a trailing separator makes an empty last part.
std::vector<fs::path> parts_of(const fs::path& path) {
  std::vector<fs::path> parts;
  for (const auto& part : path) {
    if (!part.empty()) {
      parts.push_back(part);
    }
  }
  return parts;
}

bool is_inside(const fs::path& folder, const fs::path& file) {
  const auto outer = parts_of(folder);
  const auto inner = parts_of(file);
  // Comparing whole parts keeps /data/scenes2/a.json out of /data/scenes. The size test refuses
  // the folder itself and makes sure std::equal has enough inner parts to read.
  return inner.size() > outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

/// True when no part of `name` below `folder` is a symbolic link (a part
/// that does not exist is none): the file then lies in the folder as its
/// name says, since the name has no "." or ".." parts.
bool no_links_below(const fs::path& folder, std::string_view name) {
  fs::path at = folder;
  std::string_view rest = name;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // For "a/b" this looks at folder/a, then folder/a/b.json. The folder itself is not tested, so
    // it may be a link.
    at /= slash == std::string_view::npos ? std::string(part) + ".json" : std::string(part);
    std::error_code failed;
    const fs::file_status status = fs::symlink_status(at, failed);
    if (status.type() == fs::file_type::symlink) {
      return false;
    }
    if (failed || status.type() == fs::file_type::not_found) {
      return true;
    }
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return true;
}

std::optional<fs::path> checked_file(const fs::path& folder, const fs::path& real_folder,
                                     std::string_view name, std::string& error) {
  const fs::path file = folder / (std::string(name) + ".json");
  if (no_links_below(folder, name)) {
    return file;
  }
  // A symbolic link inside the folder may still point out of it.
  std::error_code failed;
  // The target is resolved, so it must be compared with the resolved folder, not with `folder` as
  // given.
  const fs::path real_file = fs::weakly_canonical(file, failed);
  if (failed || !is_inside(real_folder, real_file)) {
    error = "it leaves the folder " + folder.string();
    return std::nullopt;
  }
  return file;
}

}  // namespace

std::optional<fs::path> content_file(const fs::path& folder, std::string_view name,
                                     bool allow_subfolders, std::string& error) {
  return ContentFolder(folder, allow_subfolders).file(name, error);
}

std::optional<fs::path> ContentFolder::file(std::string_view name, std::string& error) {
  error = check_parts(name, allow_subfolders_);
  if (!error.empty()) {
    return std::nullopt;
  }
  // Stored on success alone: after a failure the next name tries again.
  if (!real_folder_) {
    std::error_code failed;
    fs::path real = fs::weakly_canonical(folder_, failed);
    if (failed) {
      error = "it leaves the folder " + folder_.string();
      return std::nullopt;
    }
    real_folder_ = std::move(real);
  }
  return checked_file(folder_, *real_folder_, name, error);
}

}  // namespace engine
