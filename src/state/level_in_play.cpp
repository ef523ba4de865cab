/*
 * Holds one program-wide pair of director handle and level; each set replaces both, and a dead
 * handle makes the stored level count as none.
 */
#include "state/level_in_play.h"

namespace level_in_play {

namespace {
struct Played {
  engine::Ref<engine::Component> director;
  int level = 0;
};

Played& played() {
  static Played value;
  return value;
}
}  // namespace

void set(engine::Ref<engine::Component> director, int level) {
  played() = {director, level};
}

std::optional<int> road_level() {
  const Played& now = played();
  if (!now.director) {
    return std::nullopt;
  }
  return now.level;
}

}  // namespace level_in_play
