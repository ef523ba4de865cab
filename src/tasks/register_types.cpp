/*
 * Passes one registry to the register function of every task component included here, grouped by
 * kind of work, with the house task last. Those functions do the actual registering, so a
 * component's fields and sequences are not listed here.
 */
#include "tasks/register_types.h"

#include "tasks/excavation/bucket_trigger.h"
#include "tasks/excavation/car_collision.h"
#include "tasks/excavation/dumper_dust_create.h"
#include "tasks/excavation/truck_collision.h"
#include "tasks/excavation/truck_detector.h"
#include "tasks/house/player_collision.h"
#include "tasks/stone/crane_break.h"
#include "tasks/stone/jcr_drill.h"
#include "tasks/stone/stone_destroy.h"
#include "tasks/stone/stone_trigger.h"
#include "tasks/surfacing/mixer_trigger.h"
#include "tasks/surfacing/roller_trigger.h"
#include "tasks/surfacing/roller_trigger_l10.h"
#include "tasks/surfacing/roller_trigger_l9.h"
#include "tasks/surfacing/truck_t_change.h"
#include "tasks/surfacing/water_on.h"

// Adding a task component takes two edits in this file, the include and the call; the include
// alone compiles but registers nothing.
void register_tasks_types(engine::Registry& r) {
  register_bucket_trigger(r);
  register_truck_detector(r);
  register_truck_collision(r);
  register_dumper_dust_create(r);
  register_car_collision(r);

  register_crane_break(r);
  register_jcr_drill(r);
  register_stone_trigger(r);
  register_stone_destroy(r);

  register_roller_trigger(r);
  register_roller_trigger_l9(r);
  register_roller_trigger_l10(r);
  register_water_on(r);
  register_mixer_trigger(r);
  register_truck_t_change(r);

  register_player_collision(r);
}
