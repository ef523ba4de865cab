#include "presentation_fixture.h"

#include "platform/core/registry.h"
#include "platform/media/timeline/timeline_service.h"

namespace presentation_test {

void PresentationTest::SetUp() {
  EngineTest::SetUp();
  static std::once_flag once;
  std::call_once(once, [] { register_presentation_types(engine::registry()); });
  world().service<engine::TimelineService>().set_folder(std::filesystem::path(ROADWORKS_TEST_DIR) /
                                                        "timelines");
}

}  // namespace presentation_test
