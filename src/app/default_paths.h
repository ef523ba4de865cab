#pragma once

#include <filesystem>

namespace app {

/// `$XDG_DATA_HOME/roadworks`, else `~/.local/share/roadworks`; empty when
/// neither variable is set (the store then lives in memory).
std::filesystem::path default_data_dir();

/// The source tree's content folder when it exists (a run from the build
/// tree), else the installed one, else `../share/roadworks/content` beside
/// the executable.
std::filesystem::path default_content_dir();

}  // namespace app
