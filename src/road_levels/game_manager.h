#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/material.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/text.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The level director of the "GamePlay" scene: shows the level's object group,
/// sets sky, music and extra controls, runs the level timer and the opening
/// cinematics, and holds the scene references the level tasks use.
class GameManager : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;
  using ObjectList = std::vector<ObjectRef>;
  using AudioRef = engine::Ref<engine::AudioSource>;
  using AudioList = std::vector<AudioRef>;

 public:
  /// The live level director; empty once its scene has ended.
  static inline engine::Ref<GameManager> _inst;

  std::string Levels;
  ObjectList levels;  // one group per road level, 20 entries
  int levelno = 0;    // from "level" at scene start, when it is also published to level_in_play
  ObjectRef L5_slidr;
  engine::Ref<engine::Text> m_timerLabel;
  std::vector<int> s_minutes;
  std::vector<int> s_second;

 private:
  int m_startingMinutes = 1;
  int m_seconds = 0;
  float m_leftTime = 0.0f;

 public:
  bool m_startTimer = false;

 private:
  bool Stop = false;  // armed once per load: the timer fails the level at most once

 public:
  ObjectList Objective_Panel;  // first-mode levels 0-9
  ObjectRef rcc_c;             // driving camera
  ObjectRef CutScene_C;
  ObjectRef rcc_canvs;  // on-screen driving controls
  ObjectRef Worker;
  ObjectList All_Envirmnt;
  ObjectRef Original_Road;
  ObjectRef Break_Road;
  ObjectRef Clear_Road;
  ObjectRef Roller_Roadd;
  ObjectRef Water_Road;
  ObjectRef Truck_Road;
  ObjectRef Black_Road;
  ObjectRef Road_roller_17;
  ObjectRef Skip_Btn;
  ObjectRef Cement_Material_btn;
  ObjectRef Cement_materail;
  ObjectRef Mixer_truck_lv_16;
  ObjectRef Water_truck_lv_15;  // level 14's "Water" button
  ObjectRef Crane_Control_L2;
  ObjectRef Truck_Control_L3;
  ObjectRef Mud_Sliderrrrr;
  ObjectRef Mixer_Sliderrrrr;
  ObjectRef Drill_Down_Msg;
  ObjectRef Exacavator_Down_Msg;
  ObjectRef F1_Dumper_Finger;
  ObjectRef F2_Dumper_Finger;

 private:
  bool onetime = false;

 public:
  ObjectRef Black_Panel;
  ObjectRef Con_Box;
  ObjectRef Road_Roller;
  ObjectRef Mud_Sliderrrrr_1;
  ObjectRef Drill_lvl_12;        // level 11's "drill" button
  ObjectRef Water_truck_lvl_15;  // level 14's water truck
  ObjectRef Level_11_Start_Animation;
  ObjectRef Level_11_Camera_Animation;
  ObjectRef Level_11_Helicopter_Animation;
  ObjectRef Level_11_End;
  ObjectRef Level_11_end_Camera;
  ObjectRef Level_11_machine;
  ObjectRef Machines__End;
  ObjectRef Level_13_end_Animation;
  ObjectRef Level_14_Start_aniamtion_;
  ObjectRef Level_14_End_Animation;
  ObjectRef Level_15_Start_aniamtion_;
  ObjectRef Level_15_End_aniamtion_;
  ObjectRef Level_16_Start_aniamtion_;
  ObjectRef Level_17_Starting_Animation;
  ObjectRef Level_18_Starting_Animation;
  ObjectRef Level_20_Ending_Animation;
  ObjectList Level_12_Start_Animation;  // level 11's shots 0-5
  ObjectList Level__12_End_Animation;
  ObjectList Level__End_Animation;
  ObjectList Env_object;  // second-mode environment variants 0-7
  ObjectList Stone_lvl_1;
  ObjectList Lvl_18;
  ObjectList Level_20_;
  AudioList levelWise;               // voice lines and effects 0-31
  ObjectList Level_wise_image_text;  // captions 0-16
  ObjectRef Main_City;
  ObjectRef Off_Road;
  ObjectList Animation;      // filled by the skip routine
  ObjectList Animation_num;  // entry 0: parent of the objects the skip routine hides
  AudioList Gp_Music;        // 0 first mode, 1 second mode
  std::vector<engine::Material> Skyboxes;
  ObjectList Drill_num;  // entry 0: parent of level 11's drill parts
  ObjectList Drill_;     // filled by Drill__Skip
  AudioRef horn;

  void on_started() override;
  void on_frame() override;

  // Button handlers.
  void Objective_P1_ok();
  void Objective_OK_ForAll();
  void Drill_Btn();
  void Exacavator_Btn();
  void Skip(std::string btn);
  void Skip_Reward();
  void Skybox_Change(int x);
  void Drill__Skip(std::string btn_name);
  void ChangeCont();
  void RewardGiven6();
  void Horn();
  void RewardGiven7();

  // What the openings and the level tasks' end cinematics switch. Each
  // names the field in the error when the scene lacks it.
  engine::AudioSource& voice(std::size_t index) const;  // levelWise
  engine::AudioSource& music(std::size_t index) const;  // Gp_Music
  engine::Object& caption(std::size_t index) const;     // Level_wise_image_text
  engine::Object& env(std::size_t index) const;         // Env_object
  engine::Object& end_shot(std::size_t index) const;    // Level__End_Animation
  /// Hides or shows the driving view: the on-screen controls, then the camera.
  void hide_driving_view() const;
  void show_driving_view() const;
  /// Covers or uncovers the screen with `Black_Panel`, a cut between shots.
  void cover() const;
  void uncover() const;

 private:
  friend void register_game_manager(engine::Registry& r);

  // The per-level set-up table (game_manager_setup.cpp).
  struct LevelSwitch;
  struct LevelSetUp;
  static const LevelSetUp& level_set_up(std::size_t level);
  void apply(const LevelSwitch& change);
  void run_level_timer();
  void skip_cinematic();

  // Opening cinematics.
  engine::Sequence Level_11_Start_Animation__();
  engine::Sequence Level_12_Start_Animation__();
  engine::Sequence Level_14_Start_aniamtion___();
  engine::Sequence Level_15_Start_aniamtion___();
  engine::Sequence Level_16_Start_aniamtion___();
  engine::Sequence Level_17_Start_aniamtion___();
  engine::Sequence Level_18_Start_aniamtion___();
  engine::Sequence Level_20_Start_aniamtion___();
  engine::Sequence CutOne();

  // The four short openings share one shape; a row names what differs.
  struct ShortOpening;
  engine::Sequence short_opening(ShortOpening row);
  void level_14_opening_end();
  void level_15_opening_end();
  void level_16_opening_end();
  void level_17_opening_end();

  // Entries of the lists only the openings use.
  engine::Object& shot(std::size_t index) const;  // Level_12_Start_Animation
  engine::Object& lvl18(std::size_t index) const;
  engine::Object& lvl20(std::size_t index) const;
};

void register_game_manager(engine::Registry& r);
