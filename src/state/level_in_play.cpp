/*
 * Keeps one process-wide record of the director and the address of its level field, so
 * road_level() follows later changes to that field without another set().
 */
#include "state/level_in_play.h"

#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "state/progress_keys.h"

namespace level_in_play {

namespace {
struct Played {
  engine::Ref<engine::Component> director;
  // The director's own field; read only while `director` is live.
  const int* levelno = nullptr;
};

Played& played() {
  static Played value;
  return value;
}
}  // namespace

int stored_level(engine::World& world) {
  return world.service<engine::Preferences>().get_int(progress_keys::level);
}

void set(engine::Ref<engine::Component> director, const int& levelno) {
  played() = {director, &levelno};
}

std::optional<int> road_level() {
  const Played& now = played();
  // The handle is tested before the pointer is followed, because the pointer outlives the field
  // once the director is gone.
  if (!now.director || now.levelno == nullptr) {
    return std::nullopt;
  }
  return *now.levelno;
}

}  // namespace level_in_play
