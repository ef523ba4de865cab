#pragma once

#include <filesystem>
#include <string_view>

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

/// A world that builds its scenes from the game's own content folder.
class RealContentTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  /// Stores `level` as the level to play, loads "GamePlay" and returns its
  /// level director; throws when the scene or the director is missing.
  GameManager& load_road_level(int level);
  /// An object of the loaded scenes by path; throws when there is none.
  engine::Object& object_at(std::string_view path);
};

}  // namespace content_tests
