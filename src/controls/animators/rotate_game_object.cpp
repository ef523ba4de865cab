/*
 * Turns the object on each physics step by its speeds times the step's time.
 */
#include "controls/animators/rotate_game_object.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

void RotateGameObject::on_physics_step() {
  const float dt = world().time().delta_time();
  // At -2000 degrees per second, a step of 0.02 s turns -40 degrees about world x, however the
  // object is tilted.
  object().rotate(engine::Vec3{rot_speed_x, rot_speed_y, rot_speed_z} * dt, engine::Space::world);
}

void register_rotate_game_object(engine::Registry& r) {
  r.component<RotateGameObject>("RotateGameObject")
      .field("rot_speed_x", &RotateGameObject::rot_speed_x)
      .field("rot_speed_y", &RotateGameObject::rot_speed_y)
      .field("rot_speed_z", &RotateGameObject::rot_speed_z);
}
