#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/media/timeline/timeline_asset.h"

namespace engine {

/// Checks a whole timeline document and builds it only when it is sound.
/// Each problem is one line naming `label` (the file), the track, the clip or
/// marker and the field. nullptr when there is any problem.
std::shared_ptr<const TimelineAsset> read_timeline(const nlohmann::json& document,
                                                   const std::string& name,
                                                   const std::string& label,
                                                   std::vector<std::string>& problems);

/// Parses `text` and reads it as above; a syntax error is one problem.
std::shared_ptr<const TimelineAsset> read_timeline_text(std::string_view text,
                                                        const std::string& name,
                                                        const std::string& label,
                                                        std::vector<std::string>& problems);

/// Reads the file at `path` as above; an unreadable file is one problem.
std::shared_ptr<const TimelineAsset> read_timeline_file(const std::filesystem::path& path,
                                                        const std::string& name,
                                                        const std::string& label,
                                                        std::vector<std::string>& problems);

}  // namespace engine
