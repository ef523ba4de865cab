#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The result and pause screens of the road scene: decides a level's outcome
/// (the first of completion or failure wins), raises progress on completion
/// and handles the pause, question and promotion buttons.
class GP_Manager : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  /// The live result-screen controller; empty once its scene has ended.
  static inline engine::Ref<GP_Manager> _instance;

  ObjectRef Complete_Panel;
  ObjectRef Pause_Panel;
  ObjectRef Failed_Panel;

 private:
  bool iscmplete = false;
  bool isfail = false;
  int levelno = 0;

 public:
  ObjectRef Ques_Panel;
  /// Store pages of the two promoted games, set in the scene.
  std::string PromoD_Url;
  std::string PromoE_Url;

  void on_started() override;

  void GamePlayFun(std::string btn_name);
  void CompleteFun();
  void FailFun();
  void PauseFun();
  void Next();
  void Ques_Panel_On();
  void reward();
  void Ques_Panel_Off();
  void OpenPromoD();
  void OpenPromoE();

 private:
  friend void register_gp_manager(engine::Registry& r);

  /// The delayed call of the scene start: the top-right banner.
  void showbanner();
  void open_promo(const std::string& url, const char* field_name);
};

void register_gp_manager(engine::Registry& r);
