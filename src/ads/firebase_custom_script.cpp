#include "ads/firebase_custom_script.h"

#include <string>

#include "platform/analytics_sdk/analytics.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

void FireBaseCustomScript::on_started() {
  analytics_sdk::Analytics& analytics = analytics_sdk::analytics(world());
  // Runs on the check's own thread: it touches only the log and the analytics
  // service, both safe from any thread, and no scene object.
  analytics.check_and_fix_dependencies([&analytics](analytics_sdk::DependencyStatus status) {
    if (status == analytics_sdk::DependencyStatus::available) {
      analytics.default_instance();
      engine::log().debug("Dependicies Found");
      analytics.log_event("Game_Started");
    } else {
      engine::log().error("Could not resolve all analytics dependencies: " +
                          std::to_string(static_cast<int>(status)));
    }
  });
}

void register_firebase_custom_script(engine::Registry& r) {
  r.component<FireBaseCustomScript>("FireBaseCustomScript");
}
