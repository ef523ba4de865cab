/*
 * Enters the machine control components in the engine registry by handing it to one register
 * function per component. register_game_types calls this inside its once-only block, after the
 * engine and state types. The list is kept by hand, so a new control component needs both its
 * include and its call here.
 */
#include "controls/register_types.h"

#include "controls/animators/as_rotation.h"
#include "controls/animators/disable_animator.h"
#include "controls/animators/dumper_slider_level3.h"
#include "controls/animators/kinematic_t.h"
#include "controls/animators/rotate_around.h"
#include "controls/animators/rotate_checkpoint.h"
#include "controls/animators/rotate_game_object.h"
#include "controls/animators/truck_back_rotate.h"
#include "controls/animators/way_point_script_3.h"
#include "controls/animators/wheel_moving.h"
#include "controls/hold/bucket_long_press.h"
#include "controls/hold/long_press.h"
#include "controls/hold/long_press_rotate.h"
#include "controls/hold/long_press_rotate_crane.h"
#include "controls/hold/long_press_rotate_truck.h"
#include "controls/hold/long_press_updown.h"
#include "controls/hold/main_long_press.h"
#include "controls/hold/r_longpress.h"
#include "controls/hydraulic_sound.h"
#include "controls/motion_code/move_pos_a.h"
#include "controls/motion_code/pointers_controller.h"
#include "controls/motion_code/rotate_pos_1a.h"
#include "controls/motion_code/rotate_pos_1c.h"
#include "controls/motion_code/rotate_pos_z.h"
#include "controls/switches/bucket_controller.h"
#include "controls/switches/button_press.h"
#include "controls/switches/controller.h"
#include "controls/switches/main_controller.h"
#include "controls/switches/r_controller.h"
#include "controls/switches/rotate_controller.h"
#include "controls/switches/rotate_controller_crane.h"
#include "controls/switches/rotate_controller_truck.h"
#include "controls/switches/updown_controller.h"

void register_controls_types(engine::Registry& r) {
  // Eight classes that each hold a pair of static hold flags, then ButtonPress, which holds no
  // flag and only plays animator states.
  register_controller(r);
  register_updown_controller(r);
  register_rotate_controller(r);
  register_main_controller(r);
  register_r_controller(r);
  register_bucket_controller(r);
  register_rotate_controller_crane(r);
  register_rotate_controller_truck(r);
  register_button_press(r);

  // Each of these eight parts has its own pair of flags in a switch class above, for example
  // Main_LongPress with Main_Controller.
  register_long_press(r);
  register_long_press_rotate(r);
  register_long_press_updown(r);
  register_main_long_press(r);
  register_r_longpress(r);
  register_bucket_long_press(r);
  register_long_press_rotate_crane(r);
  register_long_press_rotate_truck(r);

  // The static counter of PointersController carries the motion code that parts such as RotatePosZ
  // poll each frame.
  register_pointers_controller(r);
  register_rotate_pos_1a(r);
  register_rotate_pos_z(r);
  register_rotate_pos_1c(r);
  register_move_pos_a(r);

  // Animators that move parts or the camera, apart from the hold flags' own parts.
  register_rotate_checkpoint(r);
  register_wheel_moving(r);
  register_kinematic_t(r);
  register_truck_back_rotate(r);
  register_dumper_slider_level3(r);
  register_way_point_script_3(r);
  register_disable_animator(r);
  register_as_rotation(r);
  register_rotate_game_object(r);
  register_rotate_around(r);

  // The hydraulic sound stands by itself, in neither the motion-code nor the animators folder.
  register_hydraulic_sound(r);
}
