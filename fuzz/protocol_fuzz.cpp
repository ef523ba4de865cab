// Feeds arbitrary bytes to the automation protocol, line by line, as a
// session would read them from stdin. Every line must get its answer (or
// none, when blank) without crashing, and the answer must be printable.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/app_options.h"
#include "app/app_world.h"
#include "app/default_paths.h"
#include "app/protocol/protocol_session.h"
#include "app/walkthrough/walkthrough_command.h"
#include "platform/core/world/world.h"

namespace {

/// One world for the whole run: making one per input would cost more than
/// the input. An empty data folder keeps the store in memory. The world is
/// never destroyed: at exit it would outlive the registry and the other
/// process-wide state that its destruction still uses.
engine::World& fuzz_world() {
  static engine::World& world = []() -> engine::World& {
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.content_dir = app::default_content_dir();
    return *app::make_app_world(options).release();
  }();
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz_world();
  app::ProtocolSession session(world, app::make_automation_commands());
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty() && !session.quit_requested()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    if (const auto answer = session.answer(line)) {
      const std::string text = app::answer_line(*answer);
      if (text.empty() || text.find('\n') != std::string::npos) {
        __builtin_trap();  // an answer is exactly one line
      }
    }
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return 0;
}
