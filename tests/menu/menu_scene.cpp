/*
 * Plays the real menu scene for the menu tests. SetUp says where scenes and timelines come from,
 * load_menu brings the scene in, and the other helpers then reach its objects by path, with click,
 * label and shown all going through object(). A missing scene, controller, object or component is
 * thrown as an exception that names it, so a test ends there instead of following a null pointer.
 */
#include "menu_scene.h"

#include <memory>
#include <stdexcept>

#include "game/register_game_types.h"
#include "platform/core/world/world.h"
#include "platform/media/timeline/timeline_service.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace menu_tests {

void MenuSceneTest::SetUp() {
  game::register_game_types();
  GameTest::SetUp();
  world().scenes().set_source(
      std::make_unique<engine::ContentSceneSource>(ROADWORKS_SOURCE_DIR "/content"));
  // The background cinematics are the game's own timelines.
  world().service<engine::TimelineService>().set_folder(ROADWORKS_SOURCE_DIR "/content/timelines");
}

MM_Manager& MenuSceneTest::load_menu() {
  if (!world().scenes().load_now("MainMenu")) {
    throw std::runtime_error("the MainMenu scene did not load");
  }
  return menu();
}

MM_Manager& MenuSceneTest::menu() {
  MM_Manager* found = MM_Manager::__instnace.get();
  if (found == nullptr) {
    throw std::runtime_error("no menu controller is registered");
  }
  return *found;
}

engine::Object& MenuSceneTest::object(std::string_view path) {
  engine::Object* found = world().scenes().find(path);
  if (found == nullptr) {
    throw std::runtime_error("no object at " + std::string(path));
  }
  return *found;
}

std::string MenuSceneTest::active_scene() const {
  const engine::Scene* scene = world_->scenes().active_scene();
  return scene != nullptr ? scene->name() : "";
}

// Checks only that the object carries a Button; what a click on an inactive button does is left to
// Button::click.
void MenuSceneTest::click(std::string_view path) {
  engine::Button* button = object(path).get_component<engine::Button>();
  if (button == nullptr) {
    throw std::runtime_error("no button at " + std::string(path));
  }
  button->click();
}

std::string MenuSceneTest::label(std::string_view path) {
  engine::Text* text = object(path).get_component<engine::Text>();
  if (text == nullptr) {
    throw std::runtime_error("no label at " + std::string(path));
  }
  return text->text();
}

// Levels 0 to 9 are on the first panel and 10 upwards on the second, where the numbering goes on:
// 9 gives ".../Level_Selection_1/Levels/9" and 10 gives ".../Level_Selection_2/Levels/10". The
// range is not checked, so a level without a button only shows up when object() finds nothing.
std::string road_button(int level) {
  const char* panel =
      level < 10 ? "/Canvas/Level_Selection_1/Levels/" : "/Canvas/Level_Selection_2/Levels/";
  return panel + std::to_string(level);
}

// House levels count from 0 but the buttons are named from 1, so level 3 is "House_4".
std::string house_button(int house_level) {
  return "/Canvas/Level_Selection_3/Houses/House_" + std::to_string(house_level + 1);
}

}  // namespace menu_tests
