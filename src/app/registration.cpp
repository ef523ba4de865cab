/*
 * Registers the game's types, then the demo counter, behind a once flag that makes repeated or
 * concurrent calls harmless.
 */
#include "app/registration.h"

#include <mutex>

#include "app/demo_counter.h"
#include "game/register_game_types.h"
#include "platform/core/registry/registry.h"

namespace app {

void register_all_types() {
  static std::once_flag once;
  std::call_once(once, [] {
    game::register_game_types();
    register_demo_counter(engine::registry());
  });
}

}  // namespace app
