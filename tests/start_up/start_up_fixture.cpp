/*
 * Builds the start-up tests' world on the real content folder and steps it while recording scene
 * changes.
 */
#include "start_up_fixture.h"

#include "game/register_game_types.h"

namespace state_tests {

namespace {
const std::filesystem::path kContent = ROADWORKS_SOURCE_DIR "/content";
}  // namespace

void StartUpTest::SetUp() {
  game::register_game_types();
  GameTest::SetUp();
}

engine::WorldOptions StartUpTest::options() const {
  engine::WorldOptions options;
  options.content_dir = kContent;
  options.ram_mb = ram_mb_;
  return options;
}

std::string StartUpTest::active_scene() const {
  const engine::Scene* scene = world_->scenes().active_scene();
  return scene != nullptr ? scene->name() : "";
}

void StartUpTest::run_noting_scenes(float seconds) {
  // Counts 60 frames a second and drops any fraction: 6.5 seconds is 390 steps.
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    step();
    const std::string now = active_scene();
    // Only a change is noted, so a scene that reloads itself adds no entry.
    if (visited_.empty() || visited_.back() != now) {
      visited_.push_back(now);
    }
  }
}

}  // namespace state_tests
