#include "support/game/game_fixture.h"

#include "game/register_game_types.h"

namespace testing_support {

// Replaces the base registration; EngineTest::SetUp reaches it by virtual call.
void GameTest::register_types() {
  game::register_game_types();
}

}  // namespace testing_support
