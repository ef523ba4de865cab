/*
 * Gives the openings, level tasks and set-up code access to the level director's scene references,
 * and registers its members by name with the engine. The accessors pass a list, an index and a
 * label to one shared lookup and return a reference, so callers can act on the result directly.
 * The view and cover helpers switch fixed objects in the same labelled way. Nothing here remembers
 * what was switched; the scene objects themselves hold that state.
 */
#include "road_levels/game_manager.h"

#include "platform/core/registry/registry.h"
#include "state/scene_objects.h"

// Callers chain straight on to the result, as in voice(27).play(), which Drill__Skip uses for all
// three of its buttons. The method is const because it leaves the list alone; the source it
// returns can still be changed.
engine::AudioSource& GameManager::voice(std::size_t index) const {
  return scene_objects::entry(levelWise, index, "GameManager.levelWise");
}

// Set-up plays entry 0 for first-mode levels. Entry 1 is played from the set-up table, where level
// 12's row asks for it.
engine::AudioSource& GameManager::music(std::size_t index) const {
  return scene_objects::entry(Gp_Music, index, "GameManager.Gp_Music");
}

engine::Object& GameManager::caption(std::size_t index) const {
  return scene_objects::entry(Level_wise_image_text, index, "GameManager.Level_wise_image_text");
}

// Set-up reaches the variants through apply(), which both shows and hides them by index: level 14
// hides entries 3 and 4 and then shows 5.
engine::Object& GameManager::env(std::size_t index) const {
  return scene_objects::entry(Env_object, index, "GameManager.Env_object");
}

// Reads Level__End_Animation. Level__12_End_Animation is a separate list with a similar name, and
// this accessor does not reach it.
engine::Object& GameManager::end_shot(std::size_t index) const {
  return scene_objects::entry(Level__End_Animation, index, "GameManager.Level__End_Animation");
}

// Objective_P1_ok shows these same two objects itself, hiding CutScene_C in between, so a change
// to what makes up the driving view has to be made there too.
void GameManager::hide_driving_view() const {
  scene_objects::hide(rcc_canvs, "GameManager.rcc_canvs");
  scene_objects::hide(rcc_c, "GameManager.rcc_c");
}

void GameManager::show_driving_view() const {
  scene_objects::show(rcc_canvs, "GameManager.rcc_canvs");
  scene_objects::show(rcc_c, "GameManager.rcc_c");
}

// No count of covers is kept: one uncover() ends the effect of several cover() calls, so
// overlapping cinematics cannot rely on nesting them.
void GameManager::cover() const {
  scene_objects::show(Black_Panel, "GameManager.Black_Panel");
}

void GameManager::uncover() const {
  scene_objects::hide(Black_Panel, "GameManager.Black_Panel");
}

// The list's name counts levels from 1, while levelno counts from 0: Level_12_Start_Animation
// belongs to levelno 11. The same shift applies to the opening sequences in the set-up table.
engine::Object& GameManager::shot(std::size_t index) const {
  return scene_objects::entry(Level_12_Start_Animation, index, "Level_12_Start_Animation");
}

// Besides serving the openings, this is how apply() carries out a show_lvl18 change; level 17's
// row shows entry 1.
engine::Object& GameManager::lvl18(std::size_t index) const {
  return scene_objects::entry(Lvl_18, index, "Lvl_18");
}

engine::Object& GameManager::lvl20(std::size_t index) const {
  return scene_objects::entry(Level_20_, index, "Level_20_");
}

// Has to be a friend of the class, since it takes the addresses of private members such as Stop,
// onetime and the opening sequences.
void register_game_manager(engine::Registry& r) {
  using G = GameManager;
  // Public data members go in as fields, private run-time values as state, and the shared _inst as
  // a static field. Several names differ only slightly: Levels is a string but levels the list of
  // groups, Water_truck_lv_15 is a button but Water_truck_lvl_15 the truck, and
  // Level_14_Start_aniamtion_ is an object while the form with three trailing underscores is a
  // sequence. Keep each string equal to its member's identifier, odd spelling included.
  r.component<G>("GameManager")
      .field("Levels", &G::Levels)
      .field("levels", &G::levels)
      .field("levelno", &G::levelno)
      .field("L5_slidr", &G::L5_slidr)
      .field("m_timerLabel", &G::m_timerLabel)
      .field("s_minutes", &G::s_minutes)
      .field("s_second", &G::s_second)
      .state("m_startingMinutes", &G::m_startingMinutes)
      .state("m_seconds", &G::m_seconds)
      .state("m_leftTime", &G::m_leftTime)
      .field("m_startTimer", &G::m_startTimer)
      .state("Stop", &G::Stop)
      .field("Objective_Panel", &G::Objective_Panel)
      .field("rcc_c", &G::rcc_c)
      .field("CutScene_C", &G::CutScene_C)
      .field("rcc_canvs", &G::rcc_canvs)
      .field("Worker", &G::Worker)
      .field("All_Envirmnt", &G::All_Envirmnt)
      .field("Original_Road", &G::Original_Road)
      .field("Break_Road", &G::Break_Road)
      .field("Clear_Road", &G::Clear_Road)
      .field("Roller_Roadd", &G::Roller_Roadd)
      .field("Water_Road", &G::Water_Road)
      .field("Truck_Road", &G::Truck_Road)
      .field("Black_Road", &G::Black_Road)
      .field("Road_roller_17", &G::Road_roller_17)
      .field("Skip_Btn", &G::Skip_Btn)
      .field("Cement_Material_btn", &G::Cement_Material_btn)
      .field("Cement_materail", &G::Cement_materail)
      .field("Mixer_truck_lv_16", &G::Mixer_truck_lv_16)
      .field("Water_truck_lv_15", &G::Water_truck_lv_15)
      .field("Crane_Control_L2", &G::Crane_Control_L2)
      .field("Truck_Control_L3", &G::Truck_Control_L3)
      .field("Mud_Sliderrrrr", &G::Mud_Sliderrrrr)
      .field("Mixer_Sliderrrrr", &G::Mixer_Sliderrrrr)
      .field("Drill_Down_Msg", &G::Drill_Down_Msg)
      .field("Exacavator_Down_Msg", &G::Exacavator_Down_Msg)
      .field("F1_Dumper_Finger", &G::F1_Dumper_Finger)
      .field("F2_Dumper_Finger", &G::F2_Dumper_Finger)
      .state("onetime", &G::onetime)
      .field("Black_Panel", &G::Black_Panel)
      .field("Con_Box", &G::Con_Box)
      .field("Road_Roller", &G::Road_Roller)
      .field("Mud_Sliderrrrr_1", &G::Mud_Sliderrrrr_1)
      .field("Drill_lvl_12", &G::Drill_lvl_12)
      .field("Water_truck_lvl_15", &G::Water_truck_lvl_15)
      .field("Level_11_Start_Animation", &G::Level_11_Start_Animation)
      .field("Level_11_Camera_Animation", &G::Level_11_Camera_Animation)
      .field("Level_11_Helicopter_Animation", &G::Level_11_Helicopter_Animation)
      .field("Level_11_End", &G::Level_11_End)
      .field("Level_11_end_Camera", &G::Level_11_end_Camera)
      .field("Level_11_machine", &G::Level_11_machine)
      .field("Machines__End", &G::Machines__End)
      .field("Level_13_end_Animation", &G::Level_13_end_Animation)
      .field("Level_14_Start_aniamtion_", &G::Level_14_Start_aniamtion_)
      .field("Level_14_End_Animation", &G::Level_14_End_Animation)
      .field("Level_15_Start_aniamtion_", &G::Level_15_Start_aniamtion_)
      .field("Level_15_End_aniamtion_", &G::Level_15_End_aniamtion_)
      .field("Level_16_Start_aniamtion_", &G::Level_16_Start_aniamtion_)
      .field("Level_17_Starting_Animation", &G::Level_17_Starting_Animation)
      .field("Level_18_Starting_Animation", &G::Level_18_Starting_Animation)
      .field("Level_20_Ending_Animation", &G::Level_20_Ending_Animation)
      .field("Level_12_Start_Animation", &G::Level_12_Start_Animation)
      .field("Level__12_End_Animation", &G::Level__12_End_Animation)
      .field("Level__End_Animation", &G::Level__End_Animation)
      .field("Env_object", &G::Env_object)
      .field("Stone_lvl_1", &G::Stone_lvl_1)
      .field("Lvl_18", &G::Lvl_18)
      .field("Level_20_", &G::Level_20_)
      .field("levelWise", &G::levelWise)
      .field("Level_wise_image_text", &G::Level_wise_image_text)
      .field("Main_City", &G::Main_City)
      .field("Off_Road", &G::Off_Road)
      .field("Animation", &G::Animation)
      .field("Animation_num", &G::Animation_num)
      .field("Gp_Music", &G::Gp_Music)
      .field("Skyboxes", &G::Skyboxes)
      .field("Drill_num", &G::Drill_num)
      .field("Drill_", &G::Drill_)
      .field("horn", &G::horn)
      .handler("Objective_P1_ok", &G::Objective_P1_ok)
      .handler("Objective_OK_ForAll", &G::Objective_OK_ForAll)
      .handler("Drill_Btn", &G::Drill_Btn)
      .handler("Exacavator_Btn", &G::Exacavator_Btn)
      .handler("Skip", &G::Skip)
      .handler("Skip_Reward", &G::Skip_Reward)
      .handler("Skybox_Change", &G::Skybox_Change)
      .handler("Drill__Skip", &G::Drill__Skip)
      .handler("ChangeCont", &G::ChangeCont)
      .handler("RewardGiven6", &G::RewardGiven6)
      .handler("Horn", &G::Horn)
      .handler("RewardGiven7", &G::RewardGiven7)
      .sequence("Level_11_Start_Animation__", &G::Level_11_Start_Animation__)
      .sequence("Level_12_Start_Animation__", &G::Level_12_Start_Animation__)
      .sequence("Level_14_Start_aniamtion___", &G::Level_14_Start_aniamtion___)
      .sequence("Level_15_Start_aniamtion___", &G::Level_15_Start_aniamtion___)
      .sequence("Level_16_Start_aniamtion___", &G::Level_16_Start_aniamtion___)
      .sequence("Level_17_Start_aniamtion___", &G::Level_17_Start_aniamtion___)
      .sequence("Level_18_Start_aniamtion___", &G::Level_18_Start_aniamtion___)
      .sequence("Level_20_Start_aniamtion___", &G::Level_20_Start_aniamtion___)
      .sequence("CutOne", &G::CutOne)
      .static_field("_inst", &G::_inst);
}
