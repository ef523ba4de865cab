// The skip routine: ends the running opening cinematic and applies the state
// its last step would have set.

#include "road_levels/game_manager.h"
#include "state/scene_objects.h"

using scene_objects::hide;
using scene_objects::show;

void GameManager::skip_cinematic() {
  stop_all_sequences();
  hide(Skip_Btn, "Skip_Btn");
  // A skip during a cut between shots would otherwise leave the screen black
  // for the rest of the level.
  uncover();

  engine::Object& shots = scene_objects::entry(Animation_num, 0, "Animation_num");
  Animation.assign(shots.child_count(), {});
  for (std::size_t i = 0; i < shots.child_count(); ++i) {
    Animation[i] = &shots.child(i);
    hide(shots.child(i));
  }
  for (std::size_t i = 0; i < Level_wise_image_text.size(); ++i) {
    hide(caption(i));
  }
  for (std::size_t i = 0; i < levelWise.size(); ++i) {
    voice(i).pause();
  }

  // Every level gets these; another level's objects stay unseen inside its
  // hidden group.
  show(lvl18(3));
  show(Road_Roller, "Road_Roller");
  show(Road_roller_17, "Road_roller_17");
  show(Con_Box, "Con_Box");
  show_driving_view();
  hide(lvl18(1));
  show(lvl18(0));
  show(lvl18(2));
  show(lvl20(1));

  if (levelno == 14) {
    voice(31).play();
    show(Water_truck_lv_15, "Water_truck_lv_15");
    scene_objects::set_kinematic(Water_truck_lvl_15, "Water_truck_lvl_15", true);
  }
  music(1).play();
  if (levelno == 11) {
    show(env(0));
    show(shot(3));
    show(Drill_lvl_12, "Drill_lvl_12");
    scene_objects::set_kinematic(Con_Box, "Con_Box", true);
    voice(26).play();
  }
  if (levelno == 10) {
    voice(28).play();
  }
  if (levelno == 15) {
    show(Cement_Material_btn, "Cement_Material_btn");
    scene_objects::set_kinematic(Mixer_truck_lv_16, "Mixer_truck_lv_16", true);
    voice(29).play();
  }
}
