#include "app/registration.h"

#include <mutex>

#include "controls/register_types.h"
#include "platform/core/registry.h"
#include "platform/setup/engine_setup.h"

namespace app {

void register_all_types() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Engine types first: game fields that hold engine components record the
    // registered names of those types.
    engine::register_engine_types();
    engine::Registry& r = engine::registry();
    register_controls_types(r);
  });
}

}  // namespace app
