#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/handle.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

/// The parts of a road level button that its lock switches: the button, its
/// highlight animator and its lock overlay (child 0).
namespace menu {

/// The level number that `lock`'s button is named after. A name that is not
/// a decimal number is a scene error: one error line naming the button, the
/// button is locked and nothing is returned.
std::optional<int> level_number_of(engine::Component& lock);

/// Turns the highlight off; the lock turns it on again for the newest level.
void clear_highlight(engine::Object& button);

/// Opens the button, highlighted when it is the newest open level, and hides
/// the watch-ad button.
void open_level_button(engine::Object& button, bool highlighted,
                       const engine::Ref<engine::Object>& watchadbtn);

/// Locks the button; shows the watch-ad button when `offer_ad`, else leaves
/// it as it is.
void lock_level_button(engine::Object& button, bool offer_ad,
                       const engine::Ref<engine::Object>& watchadbtn);

/// True when `level` is the one just above `unlocked`: the level a watch-ad
/// button opens.
inline bool is_next_level(std::int32_t unlocked, int level) {
  return static_cast<std::int64_t>(unlocked) + 1 == level;
}

}  // namespace menu
