#include "tasks/shared/task_links.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/prefs/preferences.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "state/scene_objects.h"

namespace tasks {

using scene_objects::hide;
using scene_objects::show;

namespace {

GP_Manager& result_screen() {
  GP_Manager* found = GP_Manager::_instance.get();
  if (found == nullptr) {
    throw engine::MissingReference("no result screen is registered (GP_Manager._instance)");
  }
  return *found;
}

}  // namespace

GameManager& director() {
  GameManager* found = GameManager::_inst.get();
  if (found == nullptr) {
    throw engine::MissingReference("no level director is registered (GameManager._inst)");
  }
  return *found;
}

void complete_level() {
  result_screen().CompleteFun();
}

void fail_level() {
  result_screen().FailFun();
}

bool has_tag(const engine::Collider& other, std::string_view tag) {
  return other.object().compare_tag(tag);
}

void mark_stage(engine::World& world, std::string_view key) {
  world.service<engine::Preferences>().set_int(key, 1);
}

engine::AudioSource& voice(const GameManager& director, std::size_t index) {
  return scene_objects::entry(director.levelWise, index, "GameManager.levelWise");
}

engine::AudioSource& music(const GameManager& director, std::size_t index) {
  return scene_objects::entry(director.Gp_Music, index, "GameManager.Gp_Music");
}

engine::Object& caption(const GameManager& director, std::size_t index) {
  return scene_objects::entry(director.Level_wise_image_text, index,
                              "GameManager.Level_wise_image_text");
}

engine::Object& end_shot(const GameManager& director, std::size_t index) {
  return scene_objects::entry(director.Level__End_Animation, index,
                              "GameManager.Level__End_Animation");
}

engine::Object& environment(const GameManager& director, std::size_t index) {
  return scene_objects::entry(director.Env_object, index, "GameManager.Env_object");
}

void hide_driving_view(const GameManager& director) {
  hide(director.rcc_canvs, "GameManager.rcc_canvs");
  hide(director.rcc_c, "GameManager.rcc_c");
}

void show_driving_view(const GameManager& director) {
  show(director.rcc_canvs, "GameManager.rcc_canvs");
  show(director.rcc_c, "GameManager.rcc_c");
}

void cover(const GameManager& director) {
  show(director.Black_Panel, "GameManager.Black_Panel");
}

void uncover(const GameManager& director) {
  hide(director.Black_Panel, "GameManager.Black_Panel");
}

}  // namespace tasks
