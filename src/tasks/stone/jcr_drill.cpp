#include "tasks/stone/jcr_drill.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/colliders/mesh_collider.h"
#include "platform/sequence/scheduler.h"
#include "road_levels/game_manager.h"
#include "road_levels/scene_switches.h"
#include "tasks/shared/road_tiles.h"
#include "tasks/shared/task_links.h"

using engine::wait;

namespace {
constexpr int kTargetCount = 2;  // counter steps per drilled target
constexpr int kLastCount = 24;
constexpr float kDustRise = 2.1f;  // metres above the target

engine::Object& con_box(const GameManager& gm) {
  return tasks::need(gm.Con_Box, "GameManager.Con_Box");
}
}  // namespace

void JCR_Drill__::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "JCR_D")) {
    world().sequences().start(*this, drill(other.object()), "JCR_Drill__");
  }
}

engine::Sequence JCR_Drill__::drill(ObjectRef target) {
  tasks::hide(tasks::director().rcc_c, "GameManager.rcc_c");
  tasks::show(Camera, "Camera");
  tasks::show(Spark, "Spark");
  tasks::need(Drill_Sound, "Drill_Sound").play();
  co_await wait(0.4f);

  tasks::freeze(con_box(tasks::director()));
  {
    engine::Object& drilled = tasks::need(target, "the drill target");
    auto* collider = drilled.get_component<engine::MeshCollider>();
    if (collider == nullptr) {
      throw engine::MissingReference("drill target " + drilled.path() + " has no MeshCollider");
    }
    collider->set_enabled(false);
  }
  co_await wait(1.0f);

  tasks::need(Drill_Sound, "Drill_Sound").stop();
  {
    engine::Object& drilled = tasks::need(target, "the drill target");
    tasks::hide(drilled);
    tasks::hide(Spark, "Spark");
    const engine::Vec3 at = drilled.position() + engine::Vec3(0.0f, kDustRise, 0.0f);
    newGO = tasks::spawn_dust(world(), Dust_PArticle, at);
  }
  tasks::need(Stone_Sound, "Stone_Sound").play();
  co_await wait(2.5f);

  tasks::show(tasks::director().rcc_c, "GameManager.rcc_c");
  tasks::hide(Camera, "Camera");
  tasks::unfreeze(con_box(tasks::director()));
  tasks::need(Stone_Sound, "Stone_Sound").stop();
  Complete_Road += kTargetCount;
  if (Complete_Road == kLastCount) {
    start_sequence("Delay_Helicpter__");
  }
}

engine::Sequence JCR_Drill__::Delay_Helicpter__() {
  {
    GameManager& gm = tasks::director();
    tasks::music(gm, tasks::kSecondModeMusic).stop();
    tasks::hide_driving_view(gm);
    tasks::cover(gm);
  }
  co_await wait(1.0f);
  {
    GameManager& gm = tasks::director();
    tasks::uncover(gm);
    tasks::voice(gm, 8).play();
    tasks::voice(gm, 1).play();
    tasks::show(
        road_levels::entry(gm.Level__12_End_Animation, 0, "GameManager.Level__12_End_Animation"));
  }
  co_await wait(15.0f);
  GameManager& gm = tasks::director();
  tasks::voice(gm, 8).pause();
  tasks::voice(gm, 1).pause();
  tasks::hide(
      road_levels::entry(gm.Level__12_End_Animation, 0, "GameManager.Level__12_End_Animation"));
  tasks::show_driving_view(gm);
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
