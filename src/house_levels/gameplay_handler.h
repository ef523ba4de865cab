#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The level handler of the "HouseConstruction" scene. The scene holds no
/// level of its own: the handler copies each house level's opening cutscene,
/// level and final cutscene from templates found by path, and the cutscenes
/// move it from phase to phase through `Cutscene_Manager`.
class GamePlay_Handler : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;
  using TextRef = engine::Ref<engine::Text>;
  using AudioRef = engine::Ref<engine::AudioSource>;

 public:
  /// The handler of the running house scene, taken over by every new one;
  /// empty once that scene has ended.
  static inline engine::Ref<GamePlay_Handler> instance;
  /// The house level being played, 0-4.
  static inline int levelindex = 0;

  bool testmode = false;  // play `levelno` instead of the menu's choice
  int levelno = 0;
  ObjectRef Rcc_Canvas;                     // on-screen driving controls
  ObjectRef Rcc_Camera;                     // driving camera
  engine::Ref<engine::Vehicle> Player_Car;  // found in the scene when the level starts
  ObjectRef Player_Human;
  ObjectRef Player_Canvas;   // the walking player's on-screen controls
  ObjectRef demolish_house;  // shown in house levels 0 and 1 only

  // "Levels and Cutscenes": template path prefixes and the copies made.
  std::string Cutscene;
  std::string Levels;
  ObjectRef current_cutscene;
  ObjectRef current_level;
  std::string FinalCutscene;

  // "UI"
  ObjectRef LevelComplete_Panel;
  ObjectRef Pause_Panel;
  ObjectRef Fail_Panel;  // no operation shows it
  ObjectRef Statement_Panel;
  std::vector<std::string> Statements;  // one objective per house level
  TextRef Objectivetxt;
  TextRef Bonustxt;  // nothing writes it
  int bonus = 0;     // +50 per checkpoint; never shown

  // "Timer"
  TextRef m_timerLabel;
  std::vector<int> s_minutes;
  std::vector<int> s_second;

 private:
  int m_startingMinutes = 1;
  int m_seconds = 0;
  float m_leftTime = 0.0f;

 public:
  bool m_startTimer = false;  // the level timer runs while true; initial value from the scene

 private:
  bool Stop = false;  // never armed here, so the timer never fails a house level

 public:
  // "Sounds"
  AudioRef checkpoint_sound;
  AudioRef complete_sound;
  AudioRef horn;

  /// Where each scene-editor group begins: the group runs from this field to
  /// the next group's first field.
  struct EditorGroup {
    std::string_view name;
    std::string_view first_field;
  };
  static constexpr EditorGroup kEditorGroups[] = {
      {"Levels and Cutscenes", "Cutscene"},
      {"UI", "LevelComplete_Panel"},
      {"Timer", "m_timerLabel"},
      {"Sounds", "checkpoint_sound"},
  };

  void on_started() override;
  void on_frame() override;

  void StarlLevel();
  void Start_Machinery_Level();
  void Play_Final_Scene();
  void Level_Completed();
  void Next_click();
  void Resume();
  void Restart();
  void Home();
  void ChangeCont();
  void RewardGiven6();
  void Horn();
  void RewardGiven7();

 private:
  friend void register_gameplay_handler(engine::Registry& r);

  /// Copies template prefix + word + (house level + 1) and shows it; nullptr
  /// (after an error line naming the path, and a return to the menu) when
  /// there is no such template.
  engine::Object* copy_level_part(const std::string& prefix, std::string_view word,
                                  std::string_view what);
  /// The level itself, on foot or in a machine: the first step both share.
  bool create_level();
  void show_objective();
  void run_level_timer();
};

void register_gameplay_handler(engine::Registry& r);
