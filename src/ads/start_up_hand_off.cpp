/*
 * Starts the background load of the scene after the active one, unless a load is pending or the
 * active scene has no build index.
 */
#include "ads/start_up_hand_off.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace start_up {

bool load_next_scene(engine::World& world, std::string_view who) {
  auto& scenes = world.scenes();
  if (const auto& pending = scenes.pending_background_load(); pending != nullptr) {
    engine::log().debug(std::string(who) + ": \"" + pending->scene_name() +
                        "\" is already loading; no second hand-off");
    return false;
  }
  const engine::Scene* active = scenes.active_scene();
  if (active == nullptr || active->build_index() < 0) {
    engine::log().error(std::string(who) +
                        ": no scene of the build order is active to move on from");
    return false;
  }
  // From index 0 this requests scene 1; a null result is reported as false.
  return scenes.load_in_background(active->build_index() + 1) != nullptr;
}

}  // namespace start_up
