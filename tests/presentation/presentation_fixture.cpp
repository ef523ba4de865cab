#include "presentation_fixture.h"

#include "platform/core/registry/registry.h"
#include "platform/media/timeline/timeline_service.h"

namespace presentation_test {

void PresentationTest::SetUp() {
  GameTest::SetUp();
  static std::once_flag once;
  std::call_once(once, [] { register_presentation_types(engine::registry()); });
  // A world over a content folder reads that folder's timelines/, as the game does.
  if (options().content_dir.empty()) {
    world().service<engine::TimelineService>().set_folder(
        std::filesystem::path(ROADWORKS_TEST_DIR) / "timelines");
  }
}

}  // namespace presentation_test
