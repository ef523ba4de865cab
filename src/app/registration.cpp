#include "app/registration.h"

#include <mutex>

#include "platform/setup/engine_setup.h"

namespace app {

void register_all_types() {
  static std::once_flag once;
  std::call_once(once, [] { engine::register_engine_types(); });
}

}  // namespace app
