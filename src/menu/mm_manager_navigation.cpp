// The menu's buttons: panels, level choice, loading screens, background
// cinematics, sound and links.

#include <cmath>
#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "menu/mm_manager.h"
#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

using engine::next_frame;
using engine::wait;
using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {
// The bar gains this much each frame, so it needs 112 frames to fill
// (111 steps reach 0.999): a level never appears sooner, however fast it loads.
constexpr float kLoadingStep = 0.009f;
constexpr float kActivationProgress = 0.9f;

// Hides the top-left banner, shows the bottom-left rectangle and an
// interstitial: the ad calls of every level start.
void ads_for_a_level_start() {
  // Without an ads manager the ads are skipped and the level still starts.
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAdmobTopLeftBanner();
    ads->showAdMobRectangleBannerBottomLeft();
    ads->showAdmobInterstitial();
  }
}
}  // namespace

// Dispatches on the exact, case-sensitive name the scene passes in; an unknown name plays the
// click and changes nothing else.
void MM_Manager::MainMenuFun(std::string btn_name) {
  play_click();
  if (btn_name == "Play") {
    hide(MainMenu_Panel, "MainMenu_Panel");
    show(AdLoading_Panel, "AdLoading_Panel");
    // The cover shown above stays up until this sequence takes it down and shows the mode
    // selection.
    start_sequence(&MM_Manager::ShowADPlay);
  } else if (btn_name == "LBack") {
    show(Mode_Selection, "Mode_Selection");
    // One back button name serves all three level panels, so each is hidden whichever was open.
    hide(levelselection_Panel, "levelselection_Panel");
    hide(levelselection_Panel_2, "levelselection_Panel_2");
    hide(levelselection_Panel_3, "levelselection_Panel_3");
  } else if (btn_name == "LBack_Main_menu") {
    show(MainMenu_Panel, "MainMenu_Panel");
    hide(Mode_Selection, "Mode_Selection");
  } else if (btn_name == "LSelect_1") {
    show(levelselection_Panel, "levelselection_Panel");
    hide(Mode_Selection, "Mode_Selection");
  } else if (btn_name == "LSelect_2") {
    show(levelselection_Panel_2, "levelselection_Panel_2");
    hide(Mode_Selection, "Mode_Selection");
  } else if (btn_name == "LSelect_3") {
    show(levelselection_Panel_3, "levelselection_Panel_3");
    hide(Mode_Selection, "Mode_Selection");
  } else if (btn_name == "Exit") {
    show(Exit_Panel, "Exit_Panel");
    hide(MainMenu_Panel, "MainMenu_Panel");
  } else if (btn_name == "Yes") {
    world().service<engine::Device>().quit();
  } else if (btn_name == "No") {
    hide(Exit_Panel, "Exit_Panel");
    show(MainMenu_Panel, "MainMenu_Panel");
  }
}

// The interstitial is asked for at 2 s and the cover gives way at 2 + 1 = 3 s. The timing doesn't
// depend on the ad, so the menu moves on even when none appears.
engine::Sequence MM_Manager::ShowADPlay() {
  co_await wait(2.0f);
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdmobInterstitial();
  }
  co_await wait(1.0f);
  hide(AdLoading_Panel, "AdLoading_Panel");
  show(Mode_Selection, "Mode_Selection");
}

void MM_Manager::levelSelection(int x) {
  auto& prefs = world().service<engine::Preferences>();
  // Stored before loading starts, because return_to_next_level reads the stored level again as
  // soon as this call returns.
  prefs.set_int(progress_keys::level, x);
  prefs.flush();
  LoadingFun();
  play_click();
}

void MM_Manager::LoadingFun() {
  start_sequence(&MM_Manager::Delay_Loading);
  show(loading_Panel, "loading_Panel");
  ads_for_a_level_start();
}

void MM_Manager::House_Level(int i) {
  // Kept in a static, not in the preferences, so it outlives the menu scene; the house scene's
  // Next raises it by one.
  level_index = i;
  show(loading_Panel, "loading_Panel");
  start_sequence(&MM_Manager::Load_House_Construction);
  ads_for_a_level_start();
}

engine::Sequence MM_Manager::Delay_Loading() {
  return load_behind_bar("GamePlay");
}

engine::Sequence MM_Manager::Load_House_Construction() {
  return load_behind_bar("HouseConstruction");
}

// The scene name is taken by value so that the coroutine owns it: a reference to the caller's
// temporary string would dangle after the first suspension.
engine::Sequence MM_Manager::load_behind_bar(std::string scene) {
  // LoadingFun starts this sequence before it shows the loading panel; waiting a frame lets the
  // panel come up before the load begins.
  co_await next_frame();
  // A scene that cannot be loaded has its error line from the scene manager;
  // the menu stays.
  std::shared_ptr<engine::SceneLoad> load = world().scenes().load_in_background(scene);
  if (load == nullptr) {
    co_return;
  }
  // Activation is held back so that a quick load can't replace the menu before the bar is full.
  load->allow_activation(false);
  while (!load->done()) {
    Loading_Slider->set_value(Loading_Slider->value() + kLoadingStep);
    // Read back from the slider, whose range ends at 1: the step from 0.999 to 1.008 comes back as
    // 1, and the equality test below relies on that. A slider with a larger maximum could step
    // past 1 and never activate the scene.
    const float value = Loading_Slider->value();
    // Rounded to the nearest percent, so 0.333 shows 33% and 0.999 already shows 100%, one step
    // before the bar is full.
    LoadingCounterText->set_text(std::to_string(std::lround(value * 100.0f)) + "%");
    if (load->progress() >= kActivationProgress && value == 1.0f) {
      load->allow_activation(true);
    }
    co_await next_frame();
  }
}

// Runs without end from the menu's start, one cinematic for 15 s and the other for 10 s, a cycle
// of 25 s.
engine::Sequence MM_Manager::CutsceneSequence() {
  for (;;) {
    show(cutscenenew, "cutscenenew");
    hide(cutsceneold, "cutsceneold");
    co_await wait(15.0f);
    hide(cutscenenew, "cutscenenew");
    show(cutsceneold, "cutsceneold");
    co_await wait(10.0f);
  }
}

// SoundOff and SoundOn are mirror images: each swaps the two buttons, so that the one left on
// screen offers the opposite action.
void MM_Manager::SoundOff() {
  world().service<engine::AudioSettings>().set_paused(true);
  hide(need(Sound_btn, "Sound_btn").object());
  show(need(SoundOff_btn, "SoundOff_btn").object());
}

void MM_Manager::SoundOn() {
  world().service<engine::AudioSettings>().set_paused(false);
  show(need(Sound_btn, "Sound_btn").object());
  hide(need(SoundOff_btn, "SoundOff_btn").object());
}

void MM_Manager::play_click() {
  need(Click_Sound, "Click_Sound").play();
}

void MM_Manager::RateUs() {
  open_link(RateUs_Url, "RateUs_Url");
}
void MM_Manager::MoreGames() {
  open_link(MoreGames_Url, "MoreGames_Url");
}
void MM_Manager::PP() {
  open_link(PP_Url, "PP_Url");
}
void MM_Manager::CrossPromotion() {
  open_link(PromoC_Url, "PromoC_Url");
}
void MM_Manager::CP_Menu() {
  open_link(CP_Menu_Url, "CP_Menu_Url");
}
void MM_Manager::OpenPromoA() {
  open_link(PromoA_Url, "PromoA_Url");
}
void MM_Manager::OpenPromoB() {
  open_link(PromoB_Url, "PromoB_Url");
}
void MM_Manager::OpenPromoC() {
  open_link(PromoC_Url, "PromoC_Url");
}

// The field name comes along with the address because an empty string can't tell which scene field
// was left unset; the error line names both the component and the field.
void MM_Manager::open_link(const std::string& url, const char* field_name) {
  if (url.empty()) {
    engine::log().error(describe() + ": " + field_name + " is empty; no page to open");
    return;
  }
  world().service<engine::Device>().open_url(url);
}
