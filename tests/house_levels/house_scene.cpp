/*
 * Loads the house level scene for the tests and looks up what stands in it. load_house comes
 * first: handler, object and play_opening work on the scene it brought up. The lookups throw
 * rather than hand back null, which lets callers use the references unchecked.
 */
#include "house_scene.h"

#include <stdexcept>

#include "menu/mm_manager.h"
#include "platform/core/world/world.h"

namespace house_tests {

engine::WorldOptions HouseSceneTest::options() const {
  engine::WorldOptions out;
  out.content_dir = ROADWORKS_SOURCE_DIR "/content";
  return out;
}

GamePlay_Handler& HouseSceneTest::load_house(int house_level) {
  MM_Manager::level_index = house_level;
  if (!world().scenes().load_now("HouseConstruction")) {
    throw std::runtime_error("the HouseConstruction scene did not load");
  }
  return handler();
}

void HouseSceneTest::play_opening() {
  run_for(kCutsceneSeconds);
}

GamePlay_Handler& HouseSceneTest::handler() {
  GamePlay_Handler* found = GamePlay_Handler::instance.get();
  if (found == nullptr) {
    throw std::runtime_error("no house level handler is registered");
  }
  return *found;
}

engine::Object& HouseSceneTest::object(std::string_view path) {
  engine::Object* found = world().scenes().find(path);
  if (found == nullptr) {
    throw std::runtime_error("no object at " + std::string(path));
  }
  return *found;
}

bool HouseSceneTest::exists(std::string_view path) const {
  // Asks the finder directly instead of going through object, which would throw for a path that is
  // simply absent.
  return world_->scenes().find(path) != nullptr;
}

std::string HouseSceneTest::active_scene() const {
  const engine::Scene* scene = world_->scenes().active_scene();
  return scene != nullptr ? scene->name() : "";
}

}  // namespace house_tests
