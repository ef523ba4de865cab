// Reads arbitrary bytes as a walkthrough file from the content folder's
// walkthroughs/, so that an include may name the files there. A walkthrough
// that cannot be played is reported by WalkthroughError and nothing else:
// any other exception escapes and counts as a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/default_paths.h"
#include "app/walkthrough/walkthrough_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = app::default_content_dir() / "walkthroughs";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const app::Walkthrough walk = app::parse_walkthrough(text, folder);
    for (const app::WalkStep& step : walk.steps) {
      if (step.number < 1 || step.kind.empty() || !step.body.is_object()) {
        __builtin_trap();  // a checked step has its number, kind and fields
      }
    }
  } catch (const app::WalkthroughError&) {
  }
  return 0;
}
