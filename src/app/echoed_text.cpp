#include "app/echoed_text.h"

namespace app {

namespace {

bool continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

}  // namespace

std::string echoed(std::string_view input) {
  return echoed(input, kEchoedBytes);
}

std::string echoed(std::string_view input, std::size_t max_bytes) {
  if (input.size() <= max_bytes) {
    return std::string(input);
  }
  // Step back over continuation bytes so the cut falls before a sequence's
  // lead byte. Invalid input (a run of stray continuation bytes) must not make
  // the prefix empty, so give up after one sequence's worth.
  std::size_t cut = max_bytes;
  std::size_t back = 0;
  while (cut > 0 && back < 3 && continuation_byte(input[cut])) {
    --cut;
    ++back;
  }
  if (continuation_byte(input[cut])) {
    cut = max_bytes;
  }
  return std::string(input.substr(0, cut)) + "\xE2\x80\xA6";
}

}  // namespace app
