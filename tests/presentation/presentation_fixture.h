#pragma once

#include <filesystem>
#include <mutex>

#include "presentation/register_types.h"
#include "support/game/game_fixture.h"

namespace presentation_test {

/// A world with the presentation types registered and timelines read from
/// tests/presentation/timelines/ (unless the test gives a content folder).
class PresentationTest : public testing_support::GameTest {
 protected:
  void SetUp() override;
};

}  // namespace presentation_test
