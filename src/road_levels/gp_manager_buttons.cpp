// The pause, result, question and promotion buttons.

#include <string>

#include "house_levels/gameplay_handler.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

// Dispatches on the exact, case-sensitive button name; an unknown name does nothing. Each branch
// first sets the time scale back to 1, undoing the zero that PauseFun left.
void GP_Manager::GamePlayFun(std::string btn_name) {
  if (btn_name == "Home") {
    world().time().set_time_scale(1.0f);
    // Next stores 1 under this key before loading the same scene, so the two ways back to the menu
    // leave different values.
    world().service<engine::Preferences>().set_int(progress_keys::IsNext, 0);
    world().scenes().load("MainMenu");
  } else if (btn_name == "Restart") {
    world().time().set_time_scale(1.0f);
    world().scenes().load("GamePlay");  // "level" is unchanged: the same level again
  } else if (btn_name == "Resume") {
    world().time().set_time_scale(1.0f);
    scene_objects::hide(Pause_Panel, "Pause_Panel");
    if (GameManager* director = GameManager::_inst.get()) {
      director->m_startTimer = true;
    }
  }
}

void GP_Manager::PauseFun() {
  // The level timer is fed the frame's scaled time, so a scale of zero holds its countdown until a
  // button restores it.
  world().time().set_time_scale(0.0f);
  scene_objects::show(Pause_Panel, "Pause_Panel");
  if (GamePlay_Handler* house = GamePlay_Handler::instance.get()) {
    house->m_startTimer = false;
  }
}

// Leaves the stored level number alone; only the IsNext mark is set here.
void GP_Manager::Next() {
  world().time().set_time_scale(1.0f);
  auto& prefs = world().service<engine::Preferences>();
  prefs.set_int(progress_keys::IsNext, 1);
  world().scenes().load("MainMenu");
  prefs.flush();
}

void GP_Manager::Ques_Panel_On() {
  scene_objects::show(Ques_Panel, "Ques_Panel");
}

void GP_Manager::reward() {
  Ques_Panel_On();
}

void GP_Manager::Ques_Panel_Off() {
  scene_objects::hide(Ques_Panel, "Ques_Panel");
}

void GP_Manager::OpenPromoD() {
  open_promo(PromoD_Url, "PromoD_Url");
}

void GP_Manager::OpenPromoE() {
  open_promo(PromoE_Url, "PromoE_Url");
}

// Shared by both promotion buttons. An empty address is logged with the field's name, such as
// "PromoD_Url is empty", and the device is never asked to open it.
void GP_Manager::open_promo(const std::string& url, const char* field_name) {
  if (url.empty()) {
    engine::log().error(describe() + ": " + field_name + " is empty; no store page to open");
    return;
  }
  world().service<engine::Device>().open_url(url);
}
