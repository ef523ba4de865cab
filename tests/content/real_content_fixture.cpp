/*
 * Builds the world's scenes from the real content and turns a wait that runs out into a readable
 * test failure. SetUp installs the scene source, so it has to run before a level is loaded.
 * load_road_level then loads the scene and attaches the contact watches, whose records run_until
 * adds to its failure text.
 */
#include "real_content_fixture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/prefs/preferences.h"
#include "platform/scene_io/content_scene_source.h"
#include "route_watch.h"
#include "state/progress_keys.h"

namespace content_tests {

std::vector<std::string> json_names_under(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  // A missing folder gives an empty list; the recursive iterator would throw on it.
  if (!std::filesystem::is_directory(folder)) {
    return out;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      out.push_back(
          std::filesystem::relative(entry.path(), folder).replace_extension().generic_string());
    }
  }
  // Directory iteration has no fixed order, so the sort makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void RealContentTest::SetUp() {
  GameTest::SetUp();
  world().scenes().set_source(
      std::make_unique<engine::ContentSceneSource>(ROADWORKS_SOURCE_DIR "/content"));
}

GameManager& RealContentTest::load_road_level(int level) {
  // Stored before the load, so that whatever reads the level while the scene loads finds this one.
  world().service<engine::Preferences>().set_int(progress_keys::level, level);
  if (!world().scenes().load_now("GamePlay")) {
    throw std::runtime_error("the GamePlay scene did not load");
  }
  GameManager* director = GameManager::_inst.get();
  if (director == nullptr) {
    throw std::runtime_error("no level director is registered");
  }
  watch_every_vehicle(world());
  return *director;
}

testing::AssertionResult RealContentTest::run_until(const std::function<bool()>& done,
                                                    float seconds) {
  const double started = world().time().time();
  // The cast drops a part frame: 0.04 s is 2.4 frames and runs 2.
  const int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    if (done()) {
      return testing::AssertionSuccess();
    }
    step(1, kFrame);
  }
  // The loop tests before each step, so the state after the last step is tested here. With no
  // frames to run, this is the only test.
  if (done()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "not met in " << fixed(seconds, 1) << " s of game time (from " << fixed(started, 2)
         << " s to " << fixed(world().time().time(), 2) << " s); " << route_report();
}

std::string RealContentTest::route_report() {
  return content_tests::route_report(world());
}

engine::Object& RealContentTest::object_at(std::string_view path) {
  engine::Object* found = world().scenes().find(path);
  if (found == nullptr) {
    throw std::runtime_error("no object at " + std::string(path));
  }
  return *found;
}

}  // namespace content_tests
