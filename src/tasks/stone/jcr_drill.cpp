/*
 * Runs one timed drilling sequence per tagged target, adds to a shared integer counter at its end,
 * and starts the end cinematic when the counter matches the last value. The sequences share the
 * cameras, sounds and counter of this component. Scene objects are resolved again after a wait
 * instead of being held as references across it.
 */
#include "tasks/stone/jcr_drill.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/colliders/mesh_collider.h"
#include "platform/sequence/scheduler.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

using engine::wait;

namespace {
constexpr int kTargetCount = 2;  // counter steps per drilled target
// Twelve targets when the counter starts at 0 (12 x 2 = 24).
constexpr int kLastCount = 24;
constexpr float kDustRise = 2.1f;  // metres above the target

engine::Object& con_box(const GameManager& gm) {
  return scene_objects::need(gm.Con_Box, "GameManager.Con_Box");
}
}  // namespace

void JCR_Drill__::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "JCR_D")) {
    // drill takes an argument, so it is started as a ready-made sequence under an explicit name,
    // unlike the cinematic, which goes by member pointer.
    world().sequences().start(*this, drill(other.object()), "JCR_Drill__");
  }
}

// The target comes by value, so the coroutine keeps its own handle while suspended. The waits add
// up to 0.4 + 1.0 + 2.5 = 3.9 s.
engine::Sequence JCR_Drill__::drill(ObjectRef target) {
  scene_objects::hide(tasks::director().rcc_c, "GameManager.rcc_c");
  scene_objects::show(Camera, "Camera");
  scene_objects::show(Spark, "Spark");
  scene_objects::need(Drill_Sound, "Drill_Sound").play();
  co_await wait(0.4f);

  // Stays kinematic for the remaining 3.5 s, so forces do not move the box until the last block
  // releases it.
  scene_objects::set_kinematic(con_box(tasks::director()), true);
  {
    engine::Object& drilled = scene_objects::need(target, "the drill target");
    auto* collider = drilled.get_component<engine::MeshCollider>();
    if (collider == nullptr) {
      throw engine::MissingReference("drill target " + drilled.path() + " has no MeshCollider");
    }
    collider->set_enabled(false);
  }
  co_await wait(1.0f);

  scene_objects::need(Drill_Sound, "Drill_Sound").stop();
  {
    // Resolved anew because the object may have gone during the wait.
    engine::Object& drilled = scene_objects::need(target, "the drill target");
    scene_objects::hide(drilled);
    scene_objects::hide(Spark, "Spark");
    const engine::Vec3 at = drilled.position() + engine::Vec3(0.0f, kDustRise, 0.0f);
    newGO = tasks::spawn_dust(world(), Dust_PArticle, at);
  }
  scene_objects::need(Stone_Sound, "Stone_Sound").play();
  co_await wait(2.5f);

  scene_objects::show(tasks::director().rcc_c, "GameManager.rcc_c");
  scene_objects::hide(Camera, "Camera");
  scene_objects::set_kinematic(con_box(tasks::director()), false);
  scene_objects::need(Stone_Sound, "Stone_Sound").stop();
  Complete_Road += kTargetCount;
  // An exact match, so counts beyond 24 do not start the cinematic again. A starting value set in
  // the scene has to be even and below 24 to meet it.
  if (Complete_Road == kLastCount) {
    start_sequence(&JCR_Drill__::Delay_Helicpter__);
  }
}

engine::Sequence JCR_Drill__::Delay_Helicpter__() {
  {
    GameManager& gm = tasks::director();
    gm.music(tasks::kSecondModeMusic).stop();
    gm.hide_driving_view();
    gm.cover();
  }
  co_await wait(1.0f);
  {
    // The director is fetched again in its own block, so no reference to it survives a wait.
    GameManager& gm = tasks::director();
    gm.uncover();
    gm.voice(8).play();
    gm.voice(1).play();
    scene_objects::show(
        scene_objects::entry(gm.Level__12_End_Animation, 0, "GameManager.Level__12_End_Animation"));
  }
  co_await wait(15.0f);
  GameManager& gm = tasks::director();
  gm.voice(8).pause();
  gm.voice(1).pause();
  scene_objects::hide(
      scene_objects::entry(gm.Level__12_End_Animation, 0, "GameManager.Level__12_End_Animation"));
  // The driving view is back before the result screen is asked to complete the level.
  gm.show_driving_view();
  tasks::complete_level();
}

void register_jcr_drill(engine::Registry& r) {
  using J = JCR_Drill__;
  r.component<J>("JCR_Drill__")
      .field("Complete_Road", &J::Complete_Road)
      .field("Drill_Sound", &J::Drill_Sound)
      .field("Stone_Sound", &J::Stone_Sound)
      .field("Dust_PArticle", &J::Dust_PArticle)
      .field("Dust_PArticle_1", &J::Dust_PArticle_1)
      .state("newGO", &J::newGO)
      .field("Camera", &J::Camera)
      .field("Spark", &J::Spark)
      .sequence("Delay_Helicpter__", &J::Delay_Helicpter__);
}
