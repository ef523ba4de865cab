#include "tasks/shared/task_links.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/prefs/preferences.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "road_levels/scene_switches.h"
#include "state/progress_keys.h"

namespace tasks {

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

int stored_level(engine::World& world) {
  return world.service<engine::Preferences>().get_int(progress_keys::level);
}

void mark_stage(engine::World& world, std::string_view key) {
  world.service<engine::Preferences>().set_int(key, 1);
}

engine::Object& need(const engine::Ref<engine::Object>& ref, std::string_view field) {
  return need<engine::Object>(ref, field);
}

void show(const engine::Ref<engine::Object>& ref, std::string_view field) {
  need(ref, field).set_active(true);
}

void hide(const engine::Ref<engine::Object>& ref, std::string_view field) {
  need(ref, field).set_active(false);
}

void freeze(engine::Object& owner) {
  road_levels::set_kinematic(owner, true);
}

void unfreeze(engine::Object& owner) {
  road_levels::set_kinematic(owner, false);
}

engine::AudioSource& voice(const GameManager& director, std::size_t index) {
  return road_levels::entry(director.levelWise, index, "GameManager.levelWise");
}

engine::AudioSource& music(const GameManager& director, std::size_t index) {
  return road_levels::entry(director.Gp_Music, index, "GameManager.Gp_Music");
}

engine::Object& caption(const GameManager& director, std::size_t index) {
  return road_levels::entry(director.Level_wise_image_text, index,
                            "GameManager.Level_wise_image_text");
}

engine::Object& end_shot(const GameManager& director, std::size_t index) {
  return road_levels::entry(director.Level__End_Animation, index,
                            "GameManager.Level__End_Animation");
}

engine::Object& environment(const GameManager& director, std::size_t index) {
  return road_levels::entry(director.Env_object, index, "GameManager.Env_object");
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
