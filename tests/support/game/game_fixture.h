#pragma once

#include "support/engine_fixture.h"

namespace testing_support {

/// EngineTest with every game type registered too.
class GameTest : public EngineTest {
 protected:
  void register_types() override;
};

}  // namespace testing_support
