#include "start_up/splash.h"

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace {
constexpr float kSplashSeconds = 5.0f;
constexpr int kNextBuildIndex = 1;
}  // namespace

void Splash::on_started() {
  // A delayed call dies with its component: if the scene is replaced first,
  // the load never happens.
  call_later("LoadScene", kSplashSeconds);
}

void Splash::LoadScene() {
  world().scenes().load(kNextBuildIndex);
}

void register_splash(engine::Registry& r) {
  r.component<Splash>("Splash").handler("LoadScene", &Splash::LoadScene);
}
