/*
 * Copies the back buffer into memory, turns its rows the right way up and writes a PNG, so it must
 * run before the buffers are swapped.
 */
#include "platform/render/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <stb_image_write.h>

#include "platform/render/gl_api.h"

namespace render {

bool write_screenshot(const std::filesystem::path& file, int width, int height) {
  const auto row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
  // Rows are packed tight at three bytes a pixel; the default alignment of 4 would pad a 5-pixel
  // row from 15 bytes to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK belongs to the window's own framebuffer, so no framebuffer object may be bound for
  // reading.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; a PNG's top-down.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    const auto from = static_cast<std::size_t>(height - 1 - y) * row;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  if (stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(),
                     static_cast<int>(row)) == 0) {
    std::fprintf(stderr, "roadworks: cannot write the screenshot %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace render
