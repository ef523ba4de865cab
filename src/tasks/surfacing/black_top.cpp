/*
 * Supplies the tile step and the level ending that the black-top rollers share. A caller passes
 * its own fields and target, starts its ending when the step returns true, and decides itself what
 * happens to the tile afterwards.
 */
#include "tasks/surfacing/black_top.h"

#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "tasks/shared/finish_level.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

namespace tasks {

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {
constexpr float kTileStep = 2.0f;
}  // namespace

bool roll_black_top(engine::World& world, engine::Object& tile, const BlackTopRoller& roller,
                    float target) {
  // need comes first, so a missing slider stops the step before the tile is changed.
  show(need(roller.Roller_Slidr, "Roller_Slidr").object());
  const float value = resurface(world, tile,
                                {.sound = roller.Dust_Sound,
                                 .surface = roller.Roller_M,
                                 .slider = roller.Roller_Slidr,
                                 .slider_field = "Roller_Slidr",
                                 .delta = kTileStep});
  // With a target of 26, the step from 24 returns true.
  return lands_on(value, target);
}

engine::Sequence black_top_finish(engine::World& world) {
  return finish_level(world, {.wait_seconds = 2.0f, .flag_after = progress_keys::Black_Road});
}

}  // namespace tasks
