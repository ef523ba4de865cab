/*
 * Measures one UTF-8 character by decoding and validating it, falling back to a single byte so
 * that a caller stepping through text moves on even over malformed input.
 */
#include "presentation/utf8_characters.h"

namespace presentation {

namespace {
bool continuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}
}  // namespace

std::size_t utf8_character_length(std::string_view text, std::size_t at) {
  if (at >= text.size()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  unsigned int code = 0;
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, so the range starts at 0xC2.
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 1;
  }
  if (at + length > text.size()) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!continuation(byte)) {
      return 1;
    }
    // E2 82 AC builds up as 0x2, 0x82, then 0x20AC.
    code = (code << 6) | (byte & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  const bool overlong = (length == 3 && code < 0x800u) || (length == 4 && code < 0x10000u);
  // E0 80 80 decodes to 0, below 0x800, so it is overlong.
  if (overlong || (code >= 0xD800u && code <= 0xDFFFu) || code > 0x10FFFFu) {
    return 1;
  }
  return length;
}

}  // namespace presentation
