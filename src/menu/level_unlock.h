#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The lock of a mode 1 road level button (levels 0-9). The button's name
/// is its level number; each time its panel opens, the lock reads
/// "LevelsUnlocked" and opens, highlights or locks the button.
class LevelUnlock : public engine::Component {
 private:
  std::string nam;   // the button's name
  int levelnum = 0;  // the level number in that name

 public:
  engine::Ref<engine::Object> watchadbtn;  // offered while this is the next locked level

  void on_enabled() override;

 private:
  friend void register_level_unlocks(engine::Registry& r);
};

/// The lock of a mode 2 road level button (levels 10-19), read from
/// "LevelsUnlocked_1". The button with `firstlevel` set is always open.
class Level_Unlock_1__ : public engine::Component {
 private:
  std::string nam1;
  int levelnum1 = 0;

 public:
  bool firstlevel = false;
  engine::Ref<engine::Object> watchadbtn;

  void on_enabled() override;

 private:
  friend void register_level_unlocks(engine::Registry& r);
};

void register_level_unlocks(engine::Registry& r);
