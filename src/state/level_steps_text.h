#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Registry;
class Text;
}  // namespace engine

/// The help panel's steps for the road level in play. Each time the panel
/// opens it writes into `label` the entry of `steps` for the level (which
/// machine, which buttons, what the goal is), or `general` where the level
/// has none; without a level in play it shows `general` as well.
class LevelStepsText : public engine::Component {
 public:
  void on_enabled() override;

  /// The steps the panel shows for road level `level`.
  const std::string& steps_for(int level) const;

 private:
  friend void register_level_steps_text(engine::Registry& r);

  engine::Ref<engine::Text> label_;  // "label"
  std::vector<std::string> steps_;   // "steps": one per road level, from level 0
  std::string general_;              // "general"
};

void register_level_steps_text(engine::Registry& r);
