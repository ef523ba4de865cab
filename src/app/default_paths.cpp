/*
 * Works out the data and content folders from the environment, the build-time paths and the
 * executable's place, taking the first candidate that fits.
 */
#include "app/default_paths.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace {

std::filesystem::path from_env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The overload with an error code makes a missing or unreadable path answer false instead of
// throwing.
bool directory_exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::filesystem::path default_data_dir() {
  // An empty or relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  if (const auto xdg = from_env("XDG_DATA_HOME"); xdg.is_absolute()) {
    return xdg / "roadworks";
  }
  if (const auto home = from_env("HOME"); !home.empty()) {
    return home / ".local" / "share" / "roadworks";
  }
  return {};
}

std::filesystem::path default_content_dir() {
  const std::filesystem::path build_tree = ROADWORKS_BUILD_CONTENT_DIR;
  if (directory_exists(build_tree)) {
    return build_tree;
  }
  const std::filesystem::path installed = ROADWORKS_INSTALL_CONTENT_DIR;
  if (directory_exists(installed)) {
    return installed;
  }
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without the link there is nothing left to try, so the installed path is returned even though
  // it was not found.
  if (error) {
    return installed;
  }
  // For /opt/bin/app this gives /opt/share/roadworks/content; it is not checked for existence.
  return (exe.parent_path() / ".." / "share" / "roadworks" / "content").lexically_normal();
}

}  // namespace app
