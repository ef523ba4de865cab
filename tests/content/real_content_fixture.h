#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "road_levels/game_manager.h"
#include "support/game/game_fixture.h"

namespace content_tests {

/// One frame of play at the game's frame rate, in seconds.
inline constexpr float kFrame = 1.0f / 60.0f;

/// The game's own content folder in this checkout.
inline std::filesystem::path game_content_dir() {
  return std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";
}

/// The .json files below `folder` as paths without the extension, sorted:
/// "machines/backhoe" for <folder>/machines/backhoe.json.
std::vector<std::string> json_names_under(const std::filesystem::path& folder);

/// A world that builds its scenes from the game's own content folder.
///
/// The level tests drive fixed routes through the real levels: a prop or a
/// wall placed on a route stops the machine there, and the test fails where
/// it waits for the machine to arrive. So every vehicle of a level loaded
/// here carries a RouteWatch, and run_until's failure says where each shown
/// vehicle is, how fast it goes and what it last ran into.
class RealContentTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  /// Stores `level` as the level to play, loads "GamePlay" and returns its
  /// level director; throws when the scene or the director is missing.
  GameManager& load_road_level(int level);
  /// Runs frames of kFrame until `done` holds, at most `seconds` of game
  /// time. When it never holds, the failure names the time waited and the
  /// route report.
  testing::AssertionResult run_until(const std::function<bool()>& done, float seconds);
  /// Each shown vehicle's position, speed and last contacts, by path.
  std::string route_report();
  /// An object of the loaded scenes by path; throws when there is none.
  engine::Object& object_at(std::string_view path);
};

}  // namespace content_tests
