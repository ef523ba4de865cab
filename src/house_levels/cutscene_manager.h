#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Sits in the house level cutscenes: their timelines call it to move the
/// level on, and it forwards each call to the registered level handler.
class Cutscene_Manager : public engine::Component {
 public:
  void StartLevel();           // the level on foot
  void StartMachineryLevel();  // the level in a machine
  void LevelComplete();
};

void register_cutscene_manager(engine::Registry& r);
