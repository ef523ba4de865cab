/*
 * Builds and drops the world around each test; types are registered and statics reset before the
 * world is made.
 */
#include "support/engine_fixture.h"

#include "platform/core/registry/registry.h"

namespace testing_support {

void EngineTest::register_types() {
  engine::register_engine_types();
}

void EngineTest::SetUp() {
  register_types();
  engine::registry().reset_statics();
  engine::log().set_echo(nullptr);
  engine::log().clear();
  world_ = engine::make_world(options());
}

void EngineTest::TearDown() {
  world_.reset();
  engine::registry().reset_statics();
}

void EngineTest::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    world_->step(dt);
  }
}

void EngineTest::run_for(float seconds, float dt) {
  // Adding 0.5 rounds to the nearest frame, so a quotient of 5.9999 still gives 6 frames.
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  step(frames, dt);
}

}  // namespace testing_support
