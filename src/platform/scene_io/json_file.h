#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene_io/problem_list.h"

namespace engine {

/// Parses JSON text. On a syntax error returns nullptr and adds one problem
/// naming `label` with the line and column.
std::shared_ptr<const nlohmann::json> parse_json_text(std::string_view text,
                                                      const std::string& label,
                                                      ProblemList& problems);

/// Reads and parses a JSON file; nullptr (with one problem) when it cannot be
/// read or parsed.
std::shared_ptr<const nlohmann::json> read_json_file(const std::filesystem::path& path,
                                                     const std::string& label,
                                                     ProblemList& problems);

}  // namespace engine
