/*
 * Picks the help text anew at each enabling, so a level change while the panel stays open shows
 * only after it is enabled again.
 */
#include "state/level_steps_text.h"

#include <cstddef>

#include "platform/core/registry/registry.h"
#include "platform/ui/text.h"
#include "state/level_in_play.h"

const std::string& LevelStepsText::steps_for(int level) const {
  const auto index = static_cast<std::size_t>(level);
  // A negative level, a level past the list and an empty entry all fall back to general_: with
  // three entries, level 3 does.
  if (level >= 0 && index < steps_.size() && !steps_[index].empty()) {
    return steps_[index];
  }
  return general_;
}

void LevelStepsText::on_enabled() {
  engine::Text* label = label_.get();
  if (label == nullptr) {
    return;
  }
  const auto level = level_in_play::road_level();
  label->set_text(level ? steps_for(*level) : general_);
}

void register_level_steps_text(engine::Registry& r) {
  using L = LevelStepsText;
  r.component<L>("LevelStepsText")
      .field("label", &L::label_)
      .field("steps", &L::steps_)
      .field("general", &L::general_);
}
