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

/// How a read of a whole file went.
enum class TextRead {
  ok,
  /// Nothing there, or something that is not a regular file (a folder).
  missing,
  /// There, but it cannot be opened or read.
  unreadable,
};

/// Reads the whole file at `path` into `text` (left empty unless ok).
TextRead read_text_file(const std::filesystem::path& path, std::string& text);

/// Reads and parses a JSON file; nullptr (with one problem) when it cannot be
/// read or parsed.
std::shared_ptr<const nlohmann::json> read_json_file(const std::filesystem::path& path,
                                                     const std::string& label,
                                                     ProblemList& problems);

}  // namespace engine
