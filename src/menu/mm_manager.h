#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The controller of the "MainMenu" scene: switches the menu's panels, stores
/// the chosen level and loads its scene behind the loading screen, takes the
/// player straight into the next road level after a level's "Next", runs the
/// background cinematics, the sound buttons and the links, places the menu's
/// ads, and owns the house level locks and the rewarded unlocks.
class MM_Manager : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  /// The live menu controller; empty once its scene has ended.
  static inline engine::Ref<MM_Manager> __instnace;

  ObjectRef MainMenu_Panel;
  ObjectRef levelselection_Panel;  // mode 1: road levels 0-9
  ObjectRef loading_Panel;
  ObjectRef Exit_Panel;
  ObjectRef Mode_Selection;
  ObjectRef levelselection_Panel_2;  // mode 2: road levels 10-19
  ObjectRef levelselection_Panel_3;  // mode 3: house levels 0-4
  ObjectRef AdLoading_Panel;         // covers the menu while an ad is awaited
  engine::Ref<engine::Button> Sound_btn;
  engine::Ref<engine::Button> SoundOff_btn;
  engine::Ref<engine::AudioSource> Click_Sound;
  ObjectRef cutscenenew;
  ObjectRef cutsceneold;
  engine::Ref<engine::Text> LoadingCounterText;

 private:
  int L_11 = 0;  // default of the "boolDataName" read

 public:
  /// The house level chosen in the menu, read by the house scene.
  static inline int level_index = 0;
  std::vector<ObjectRef> Levels_House;  // house level buttons 0-4
  int currentlevel = 0;                 // "House_Levels" as last read
  engine::Ref<engine::Text> cash;
  ObjectRef modelock1;
  ObjectRef modelock2;
  engine::Ref<engine::Slider> Loading_Slider;  // range 0 to 1, starts at 0

  /// Addresses the link buttons open, set in the scene.
  std::string RateUs_Url;
  std::string MoreGames_Url;
  std::string PP_Url;
  std::string PromoA_Url;
  std::string PromoB_Url;
  std::string PromoC_Url;  // also CrossPromotion's page
  std::string CP_Menu_Url;

  void on_started() override;

  // Navigation and loading.
  void MainMenuFun(std::string btn_name);
  void levelSelection(int x);
  void House_Level(int i);
  void LoadingFun();
  void Hidebaner();
  void SoundOff();
  void SoundOn();

  // Links.
  void RateUs();
  void MoreGames();
  void PP();
  void CrossPromotion();
  void CP_Menu();
  void OpenPromoA();
  void OpenPromoB();
  void OpenPromoC();

  // Locks and rewarded unlocks.
  void Unlock_House_Levels();
  void ModeReward_1();
  void ModeReward_2();
  void UnlockLevelWithAd();
  void UnlockLevelWithAd2();
  void UnlockLevelWithAd3();
  void showreward();
  void showreward2();
  void showreward4();
  void showreward5();
  void showreward6();
  void RewardGiven();
  void RewardGiven2();
  void RewardGiven4();
  void RewardGiven5();
  void RewardGiven6();

 private:
  friend void register_mm_manager(engine::Registry& r);

  void return_to_next_level();
  void play_click();
  void open_link(const std::string& url, const char* field_name);

  // Timed sequences.
  engine::Sequence ShowADPlay();
  engine::Sequence CutsceneSequence();
  engine::Sequence Delay_Loading();
  engine::Sequence Load_House_Construction();
  engine::Sequence load_behind_bar(std::string scene);

  // The five rewarded entries share one shape: ask for the ad, or wait
  // behind the cover and try again, then listen for the reward.
  void ask_for_reward(void (MM_Manager::*second_step)(), const char* second_step_name);
  void show_reward_with(void (MM_Manager::*listener)());
};

void register_mm_manager(engine::Registry& r);
