// The machines as the content places them can be driven: the level's own
// machine in "GamePlay", and every machine template on its own.

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "real_content_fixture.h"

#include "platform/core/math.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"
#include "road_levels/game_manager.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

float flat_distance(Vec3 a, Vec3 b) {
  a.y = b.y = 0.0f;
  return glm::length(a - b);
}

class MachineDrivingTest : public content_tests::RealContentTest {
 protected:
  /// Steps frames until the autopilot has arrived or given up, at most `seconds`.
  void drive(engine::Autopilot& pilot, Vec3 to, float seconds = 40.0f) {
    pilot.drive_to(to);
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && pilot.state() == engine::AutopilotState::driving; ++i) {
      step();
    }
  }

  engine::Autopilot& pilot_for(engine::Vehicle& vehicle) {
    Object& holder = world().create_object("Pilot");
    auto& pilot = holder.add_component<engine::Autopilot>();
    pilot.set_vehicle(engine::Ref<engine::Vehicle>(&vehicle));
    return pilot;
  }

  /// Upright: its up axis within about 18 degrees of the world's, all wheels down.
  static void expect_upright(const engine::Vehicle& vehicle) {
    EXPECT_GT(vehicle.object().up().y, 0.95f) << vehicle.object().path();
    EXPECT_EQ(vehicle.wheels_on_ground(), 4) << vehicle.object().path();
  }

  /// Drives `vehicle` `metres` straight ahead and back to where it stood.
  void drive_out_and_back(engine::Vehicle& vehicle, float metres) {
    ASSERT_TRUE(vehicle.ready()) << vehicle.object().path();
    expect_upright(vehicle);
    const Vec3 start = vehicle.object().position();
    const Vec3 ahead = start + vehicle.object().forward() * metres;
    engine::Autopilot& pilot = pilot_for(vehicle);

    drive(pilot, ahead);
    EXPECT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
    EXPECT_GT(flat_distance(vehicle.object().position(), start), metres - pilot.tolerance());
    expect_upright(vehicle);

    drive(pilot, start);
    EXPECT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
    EXPECT_LT(flat_distance(vehicle.object().position(), start), pilot.tolerance() + 0.5f);
    expect_upright(vehicle);
    pilot.object().destroy();
    step();  // gone, it lets go of the vehicle
  }
};

// ---------------------------------------------------------------------------
// The machines in "GamePlay"

/// Where each road level's machine stands, by level number (0 to 19).
const std::vector<std::string> kLevelMachines = {
    "/Levels/Level_1/Backhoe",         "/Levels/Level_2/Crane",
    "/Levels/Level_3/DumpTruck",       "/Levels/Level_4/DumpTruck",
    "/Levels/Level_5/DumpTruck",       "/Levels/Level_6/DumpTruck",
    "/Levels/Level_7/WaterTruck",      "/Levels/Level_8/MixerTruck",
    "/Levels/Level_9/RoadRoller",      "/Levels/Level_10/RoadRoller",
    "/Levels/Level_11/DumpTruck",      "/Levels/Level_12/Drill_Rig",
    "/Levels/Level_13/Excavator",      "/Levels/Level_14/Road_Roller",
    "/Levels/Level_15/Water_Truck",    "/Levels/Level_16/Mixer_Truck",
    "/Levels/Level_17/Road_Roller_17", "/Levels/Level_18/Excavator",
    "/Levels/Level_19/RoadRoller",     "/Levels/Level_20/DumpTruck",
};

class LevelMachineTest : public MachineDrivingTest {
 protected:
};

TEST_F(LevelMachineTest, TheFirstLevelsMachineDrivesTwentyMetresAndBack) {
  load_road_level(0);
  run_for(1.0f);  // the machine settles on its wheels
  engine::Vehicle* vehicle = engine::find_first_vehicle(world());
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->object().path(), kLevelMachines[0]);
  const std::size_t errors_before = errors();
  drive_out_and_back(*vehicle, 20.0f);
  EXPECT_EQ(errors(), errors_before);
}

TEST_F(LevelMachineTest, TheDrivingControlsDriveTheLevelsMachineOnceTheObjectiveIsConfirmed) {
  GameManager& director = load_road_level(0);
  run_for(1.0f);
  director.Objective_P1_ok();  // shows the driving controls
  Object& machine = *world().scenes().find(kLevelMachines[0]);
  const Vec3 start = machine.position();
  auto* controls =
      world().scenes().find("/Canvas/Driving_Controls")->get_component<engine::DrivingControls>();
  ASSERT_NE(controls, nullptr);
  ASSERT_TRUE(controls->object().active_in_hierarchy());

  controls->gas_down();
  run_for(3.0f);
  controls->gas_up();
  EXPECT_EQ(controls->vehicle(), machine.get_component<engine::Vehicle>());
  const Vec3 moved = machine.position() - start;
  EXPECT_GT(glm::dot(moved, machine.forward()), 5.0f) << "drove forward";
  EXPECT_GT(machine.up().y, 0.95f);
  run_for(12.0f);  // released, it rolls to a stop
  EXPECT_NEAR(machine.get_component<engine::Vehicle>()->speed_kmh(), 0.0f, 0.5f);
}

TEST_F(LevelMachineTest, EveryLevelFindsItsOwnMachineAndCanDriveIt) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameManager& director = load_road_level(level);
    if (level >= 10) {
      director.Skip("skip");  // ends the opening cinematic as the player may
    }
    // The trucks of levels 14 and 15 wait for their task button.
    if (level == 14 || level == 15) {
      director.Drill__Skip(level == 14 ? "Water" : "Cement");
    }
    if (level == 11) {
      director.Drill__Skip("drill");  // the drill rig waits for its drill
    }
    run_for(1.0f);
    engine::Vehicle* vehicle = engine::find_first_vehicle(world());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->object().path(), kLevelMachines[static_cast<std::size_t>(level)])
        << "the fallback picks the shown level's machine, never a hidden level's";
    ASSERT_FALSE(vehicle->body()->kinematic());

    const Vec3 start = vehicle->object().position();
    engine::Autopilot& pilot = pilot_for(*vehicle);
    drive(pilot, start + vehicle->object().forward() * 10.0f);
    EXPECT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
    EXPECT_GT(flat_distance(vehicle->object().position(), start), 8.0f);
    expect_upright(*vehicle);
  }
}

// ---------------------------------------------------------------------------
// Each machine template alone on flat ground

struct TemplateCase {
  const char* machine;
  float min_top_speed;  // km/h the machine should reach on the flat
  const char* part;     // the part that tells this machine from the others
  engine::MeshShape part_mesh;
};

/// The lowest point of the box around a renderer's mesh, world metres.
float lowest_point(const engine::Renderer& renderer) {
  const Object& object = renderer.object();
  const Vec3 half = 0.5f * renderer.size();
  float lowest = std::numeric_limits<float>::max();
  for (const float x : {-half.x, half.x}) {
    for (const float y : {-half.y, half.y}) {
      for (const float z : {-half.z, half.z}) {
        lowest = std::min(lowest, object.transform_point(renderer.center() + Vec3(x, y, z)).y);
      }
    }
  }
  return lowest;
}

class MachineTemplateDrivingTest : public MachineDrivingTest,
                                   public testing::WithParamInterface<TemplateCase> {
 protected:
  void SetUp() override {
    MachineDrivingTest::SetUp();
    Object& ground = world().create_object("Ground");
    auto& box = ground.add_component<engine::BoxCollider>();
    box.set_size(Vec3(400.0f, 1.0f, 400.0f));
    box.set_center(Vec3(0.0f, -0.5f, 0.0f));
  }
};

TEST_P(MachineTemplateDrivingTest, SettlesOnItsWheelsDrivesTwentyMetresAndBack) {
  const TemplateCase& c = GetParam();
  Object* root = world().scenes().instantiate_template(std::string("machines/") + c.machine,
                                                       Vec3(5.0f, 0.0f, -3.0f),
                                                       engine::quat_from_euler({0, 30, 0}));
  ASSERT_NE(root, nullptr);
  auto* vehicle = root->get_component<engine::Vehicle>();
  ASSERT_NE(vehicle, nullptr);
  run_for(2.0f);
  // Resting on its springs: the chassis neither sinks into the ground nor floats.
  EXPECT_NEAR(root->position().y, 0.0f, 0.2f);
  EXPECT_NEAR(vehicle->speed_kmh(), 0.0f, 0.3f);
  expect_upright(*vehicle);

  // It is drawn: every part with a mesh has a colour, and none reaches into the ground.
  std::vector<engine::Renderer*> meshes;
  root->get_components_in_children(meshes, true);
  EXPECT_GE(meshes.size(), 6u) << "a body, a cab or tool, and four wheels at least";
  for (const engine::Renderer* mesh : meshes) {
    SCOPED_TRACE(mesh->object().path());
    EXPECT_FALSE(mesh->material().name.empty());
    EXPECT_GT(lowest_point(*mesh), -0.25f);
  }
  Object* part = root->find(c.part);
  ASSERT_NE(part, nullptr) << c.part;
  ASSERT_NE(part->get_component<engine::Renderer>(), nullptr) << c.part;
  EXPECT_EQ(part->get_component<engine::Renderer>()->mesh(), c.part_mesh) << c.part;

  drive_out_and_back(*vehicle, 20.0f);

  // Full throttle on the flat reaches a machine's working speed, and the brake stops it.
  vehicle->set_input(1.0f, 0.0f, 0.0f);
  run_for(12.0f);
  EXPECT_GT(vehicle->speed_kmh(), c.min_top_speed);
  EXPECT_LE(vehicle->speed_kmh(), vehicle->top_speed() + 2.0f);
  vehicle->set_input(0.0f, 0.0f, 1.0f);
  run_for(5.0f);
  EXPECT_NEAR(vehicle->speed_kmh(), 0.0f, 0.3f);
  expect_upright(*vehicle);
  EXPECT_EQ(errors(), 0u);
}

const TemplateCase kTemplates[] = {
    {"backhoe", 20.0f, "Chassis/Swing/Boom/Stick/Bucket", engine::MeshShape::box},
    {"crane", 15.0f, "CraneBase/Turret/Jib/HookRig/Hook/Breaker", engine::MeshShape::box},
    {"dump_truck", 25.0f, "Chassis/Hoist/DumpBody", engine::MeshShape::box},
    {"excavator", 15.0f, "Upper/Boom/Arm/Bucket", engine::MeshShape::box},
    {"road_roller", 10.0f, "Drum", engine::MeshShape::cylinder},
    {"mixer_truck", 25.0f, "Drum", engine::MeshShape::cylinder},
    {"water_truck", 25.0f, "Tank", engine::MeshShape::cylinder},
    {"drill_rig", 12.0f, "Mast", engine::MeshShape::box},
};

INSTANTIATE_TEST_SUITE_P(EveryMachine, MachineTemplateDrivingTest, testing::ValuesIn(kTemplates),
                         [](const auto& p) { return std::string(p.param.machine); });

}  // namespace
