#pragma once

#include <filesystem>

namespace render {

/// Reads the current framebuffer (`width` by `height` pixels) and writes it
/// as a PNG. False, with one error line, when the file cannot be written.
bool write_screenshot(const std::filesystem::path& file, int width, int height);

}  // namespace render
