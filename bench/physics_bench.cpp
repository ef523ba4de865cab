// Cost of one physics step (one frame of 0.02 s, which runs exactly one)
// with 50 dynamic bodies over 200 trigger boxes, every tile and body with a
// contact listener. "Moving": the bodies are pushed around all the time, so
// trigger contacts begin, persist and end every step. "Resting": they lie
// still inside the triggers (asleep), persisting contacts every step.
#include <cmath>
#include <memory>

#include <LinearMath/btQuickprof.h>
#include <benchmark/benchmark.h>

#include "app/registration.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/setup/engine_setup.h"

// Bullet's own default zone functions, exported by the library but not
// declared in its headers.
void btEnterProfileZoneDefault(const char* name);
void btLeaveProfileZoneDefault();

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kStep = 0.02f;  // seconds

// Notifications heard by every Tally: begins and ends apart, as they show
// that contacts really change from step to step.
long heard_changes = 0;
long heard_persists = 0;

class Tally : public engine::Component {
 public:
  void on_trigger_begin(engine::Collider& /*other*/) override { ++heard_changes; }
  void on_trigger_persist(engine::Collider& /*other*/) override { ++heard_persists; }
  void on_trigger_end(engine::Collider& /*other*/) override { ++heard_changes; }
  void on_collision_begin(const engine::Collision& /*hit*/) override { ++heard_changes; }
};

/// Pushes its body round in a circle, a different phase for each body;
/// hard enough to beat the ground's friction.
class Pusher : public engine::Component {
 public:
  explicit Pusher(float phase) : phase_(phase) {}
  void on_physics_step() override {
    time_ += kStep;
    const float angle = phase_ + 1.5f * time_;
    body_->add_force(Vec3(std::cos(angle), 0.0f, std::sin(angle)) * (5.0f * body_->mass()));
  }
  void on_started() override { body_ = object().get_component<engine::Rigidbody>(); }

 private:
  float phase_;
  float time_ = 0.0f;
  engine::Rigidbody* body_ = nullptr;
};

Object& box(engine::World& world, const char* name, Vec3 position, Vec3 size, bool trigger) {
  Object& object = world.create_object(name);
  object.set_position(position);
  auto& collider = object.add_component<engine::BoxCollider>();
  collider.set_size(size);
  collider.set_trigger(trigger);
  return object;
}

std::unique_ptr<engine::World> make_field(bool pushed) {
  engine::log().set_echo(nullptr);
  app::register_all_types();
  if (engine::registry().find("Rigidbody") == nullptr) {
    engine::register_physics_types(engine::registry());
  }
  auto world = engine::make_world({});
  if (world->find_service<engine::Physics>() == nullptr) {
    world->add_service(std::make_unique<engine::Physics>());
  }
  box(*world, "Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(200.0f, 1.0f, 200.0f), false);
  for (int i = 0; i < 200; ++i) {
    Object& tile = box(*world, "Tile",
                       Vec3(static_cast<float>(i % 20) * 2.0f - 19.0f, 0.1f,
                            static_cast<float>(i / 20) * 2.0f - 9.0f),
                       Vec3(1.9f, 0.2f, 1.9f), true);
    tile.set_tag("ChangeR");
    tile.add_component<Tally>();
  }
  for (int i = 0; i < 50; ++i) {
    Object& crate = box(*world, "Crate",
                        Vec3(static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f,
                             static_cast<float>(i / 10) * 3.0f - 6.0f),
                        Vec3(1.0f), false);
    crate.add_component<engine::Rigidbody>().set_mass(50.0f);
    crate.add_component<Tally>();
    if (pushed) {
      crate.add_component<Pusher>(static_cast<float>(i));
    }
  }
  // Settle, and for the resting field, let the bodies fall asleep.
  for (int i = 0; i < 200; ++i) {
    world->step(kStep);
  }
  return world;
}

void run(benchmark::State& state, bool pushed) {
  auto world = make_field(pushed);
  auto& physics = world->service<engine::Physics>();
  std::size_t contacts = 0;
  heard_changes = 0;
  heard_persists = 0;
  for (auto _ : state) {
    world->step(kStep);
    contacts += physics.contact_count();
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(contacts) / steps;
  state.counters["changes"] = static_cast<double>(heard_changes) / steps;
  state.counters["persists"] = static_cast<double>(heard_persists) / steps;
  state.counters["bodies"] = static_cast<double>(physics.body_count());
  state.counters["colliders"] = static_cast<double>(physics.collider_count());
}

void BM_PhysicsStepMoving(benchmark::State& state) {
  run(state, true);
}
BENCHMARK(BM_PhysicsStepMoving);

void BM_PhysicsStepResting(benchmark::State& state) {
  run(state, false);
}
BENCHMARK(BM_PhysicsStepResting);

// The moving field with Bullet's default profile zones put back, as before
// the engine installed its no-op zones: the difference is what they saved.
void BM_PhysicsStepMovingBulletZones(benchmark::State& state) {
  auto world = make_field(true);  // the engine's no-op zones are in by now
  btEnterProfileZoneFunc* enter = btGetCurrentEnterProfileZoneFunc();
  btLeaveProfileZoneFunc* leave = btGetCurrentLeaveProfileZoneFunc();
  btSetCustomEnterProfileZoneFunc(&btEnterProfileZoneDefault);
  btSetCustomLeaveProfileZoneFunc(&btLeaveProfileZoneDefault);
  for (auto _ : state) {
    world->step(kStep);
  }
  btSetCustomEnterProfileZoneFunc(enter);
  btSetCustomLeaveProfileZoneFunc(leave);
}
BENCHMARK(BM_PhysicsStepMovingBulletZones);

}  // namespace
