#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

/// The whole file as bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

/// Writes `bytes` as the whole file, creating its folder first.
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testing_support
