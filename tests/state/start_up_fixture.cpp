/*
 * Prepares a small content folder holding the Splash, StartUp and MainMenu scenes, so that
 * start-up tests run the real scene files in a world of their own. SetUp registers the types,
 * fills the folder and only then builds the world, which finds the folder through options().
 * run_noting_scenes() then steps that world and records the scenes it passes through.
 */
#include "start_up_fixture.h"

#include <fstream>
#include <mutex>

#include "ads/register_types.h"
#include "app/registration.h"
#include "platform/core/registry.h"
#include "state/register_state_types.h"

namespace state_tests {

namespace {
const std::filesystem::path kContent = ROADWORKS_SOURCE_DIR "/content";
}  // namespace

void StartUpTest::SetUp() {
  app::register_all_types();
  static std::once_flag once;
  std::call_once(once, [] {
    // Until the app registers these itself.
    if (engine::registry().find("AdsManager") == nullptr) {
      register_ads_types(engine::registry());
    }
    if (engine::registry().find("Splash") == nullptr) {
      register_state_types(engine::registry());
    }
  });
  const auto scenes = content_.path() / "scenes";
  std::filesystem::create_directories(scenes);
  for (const char* name : {"Splash", "StartUp"}) {
    // The start-up scenes wait in startup_scenes/ until the build order lists them.
    const std::string file = std::string(name) + ".json";
    const auto wired = kContent / "scenes" / file;
    std::filesystem::copy_file(
        std::filesystem::exists(wired) ? wired : kContent / "startup_scenes" / file, scenes / file);
  }
  std::filesystem::copy_file(kContent / "scenes" / "MainMenu.json", scenes / "MainMenu.json");
  std::ofstream(content_.path() / "build.json")
      << R"({"scenes": ["Splash", "StartUp", "MainMenu"]})";
  // Has to come last: it makes the world from options(), which points at the folder filled above.
  EngineTest::SetUp();
}

engine::WorldOptions StartUpTest::options() const {
  engine::WorldOptions options;
  options.content_dir = content_.path();
  options.ram_mb = ram_mb_;
  return options;
}

std::string StartUpTest::active_scene() const {
  const engine::Scene* scene = world_->scenes().active_scene();
  return scene != nullptr ? scene->name() : "";
}

void StartUpTest::run_noting_scenes(float seconds) {
  // 60 is the rate of step()'s default frame of 1/60 s; a part of a frame is dropped, so 0.99 s
  // runs 59 frames.
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    step();
    const std::string now = active_scene();
    // Only changes are noted, so a scene appears once per stay and again if it is returned to.
    if (visited_.empty() || visited_.back() != now) {
      visited_.push_back(now);
    }
  }
}

}  // namespace state_tests
