#include <string>

#include <gtest/gtest.h>

#include "app/echoed_text.h"

namespace {

using app::echoed;
using app::kEchoedBytes;

const std::string kEllipsis = "\xE2\x80\xA6";

TEST(EchoedText, ShortInputIsRepeatedWhole) {
  EXPECT_EQ(echoed(""), "");
  EXPECT_EQ(echoed("/Canvas/Nothing"), "/Canvas/Nothing");
  const std::string exact(kEchoedBytes, 'a');
  EXPECT_EQ(echoed(exact), exact);
}

TEST(EchoedText, LongInputIsCutToAPrefixWithAnEllipsis) {
  const std::string huge(10'000'000, 'x');
  EXPECT_EQ(echoed(huge), std::string(kEchoedBytes, 'x') + kEllipsis);
}

TEST(EchoedText, TheCutNeverSplitsAMultiByteCharacter) {
  // "é" is two bytes, "€" three, "𝄞" four; put each across the cut.
  for (const std::string character : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E"}) {
    for (std::size_t before = kEchoedBytes - character.size() + 1; before < kEchoedBytes;
         ++before) {
      const std::string input = std::string(before, 'a') + character + std::string(50, 'b');
      const std::string out = echoed(input);
      SCOPED_TRACE(before);
      EXPECT_EQ(out, std::string(before, 'a') + kEllipsis);
    }
  }
}

TEST(EchoedText, InvalidBytesAtTheCutStillGiveAFullPrefix) {
  // A run of stray continuation bytes has no boundary to step back to.
  const std::string input(kEchoedBytes + 10, '\x80');
  EXPECT_EQ(echoed(input), std::string(kEchoedBytes, '\x80') + kEllipsis);
}

}  // namespace
