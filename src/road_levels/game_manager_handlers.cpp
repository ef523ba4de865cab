// Button handlers of the level's panels.

#include <string>

#include "controls/animators/rotate_game_object.h"
#include "platform/core/world/world.h"
#include "platform/media/skybox_settings.h"
#include "road_levels/game_manager.h"
#include "state/driving_control.h"
#include "state/scene_objects.h"

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {

// Throws with the part's path when the component is absent, so a wrongly built drill part is
// reported by its place in the scene.
void enable_spinner(engine::Object& part) {
  auto* spinner = part.get_component<RotateGameObject>();
  if (spinner == nullptr) {
    throw engine::MissingReference(part.path() + " has no RotateGameObject");
  }
  spinner->set_enabled(true);
}

}  // namespace

// Closes panel 0 whatever levelno is. First-mode levels get no timer start from on_started, so it
// happens here or in Objective_OK_ForAll.
void GameManager::Objective_P1_ok() {
  hide(Worker, "Worker");
  hide(scene_objects::entry(Objective_Panel, 0, "Objective_Panel"));
  m_startTimer = true;
  show(rcc_canvs, "rcc_canvs");
  hide(CutScene_C, "CutScene_C");
  show(rcc_c, "rcc_c");
}

// Closes the panel on_started opened for this level, using the same index.
void GameManager::Objective_OK_ForAll() {
  hide(scene_objects::entry(Objective_Panel, static_cast<std::size_t>(levelno), "Objective_Panel"));
  m_startTimer = true;
}

void GameManager::Drill_Btn() {
  hide(Drill_Down_Msg, "Drill_Down_Msg");
}

void GameManager::Exacavator_Btn() {
  hide(Exacavator_Down_Msg, "Exacavator_Down_Msg");
}

void GameManager::Skip(std::string btn) {
  if (btn == "skip") {
    skip_cinematic();
  }
}

void GameManager::Skip_Reward() {
  skip_cinematic();
}

void GameManager::Skybox_Change(int x) {
  // The sign is tested before the cast, which would turn -1 into a huge index. With two skies, x =
  // 2 fails and the message says the list holds 2.
  if (x < 0 || static_cast<std::size_t>(x) >= Skyboxes.size()) {
    throw engine::MissingReference("Skyboxes has no entry " + std::to_string(x) + " (it holds " +
                                   std::to_string(Skyboxes.size()) + ")");
  }
  world().service<engine::SkyboxSettings>().set_material(Skyboxes[static_cast<std::size_t>(x)]);
}

// The button's name picks the branch; any other name does nothing. Each branch clears a kinematic
// flag, which lets physics move that body.
void GameManager::Drill__Skip(std::string btn_name) {
  if (btn_name == "drill") {
    scene_objects::set_kinematic(Con_Box, "Con_Box", false);
    engine::Object& parent = scene_objects::entry(Drill_num, 0, "Drill_num");
    // Sized before the loop so that Drill_[i] exists, and replaced as a whole so that a second
    // press does not add duplicates.
    Drill_.assign(parent.child_count(), {});
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
      Drill_[i] = &parent.child(i);
      enable_spinner(parent.child(i));
    }
    voice(27).play();
    hide(Drill_lvl_12, "Drill_lvl_12");
  }
  if (btn_name == "Cement") {
    hide(Cement_Material_btn, "Cement_Material_btn");
    show(Cement_materail, "Cement_materail");
    scene_objects::set_kinematic(Mixer_truck_lv_16, "Mixer_truck_lv_16", false);
    voice(27).play();
  }
  if (btn_name == "Water") {
    hide(Water_truck_lv_15, "Water_truck_lv_15");
    scene_objects::set_kinematic(Water_truck_lvl_15, "Water_truck_lvl_15", false);
    voice(27).play();
  }
}

void GameManager::ChangeCont() {
  driving_control::switch_control(world(), rcc_canvs, "rcc_canvs");
}

// Has the same effect as pressing the control switch button directly.
void GameManager::RewardGiven6() {
  ChangeCont();
}

void GameManager::Horn() {
  need(horn, "horn").play();
}

void GameManager::RewardGiven7() {
  Horn();
}
