// The road levels and the house scene keep their machine on the ground:
// driven flat out at any edge of the ground, it stops at the site's bounds
// instead of falling off into the sky while the timer runs.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>
#include "real_content_fixture.h"

#include "menu/mm_manager.h"
#include "platform/core/math.h"
#include "platform/core/world/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"
#include "road_levels/game_manager.h"

namespace {

using engine::Object;
using engine::Vec3;

/// Half the side of every road level's (and the house scene's) square ground, metres.
constexpr float kGroundHalfSide = 200.0f;

/// The four edges of a level's ground, as the heading that drives at each.
const Vec3 kEdges[] = {
    {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};

class SiteBoundsTest : public content_tests::RealContentTest {
 protected:
  // The house scene places its level's template while it plays.
  engine::WorldOptions options() const override {
    engine::WorldOptions out;
    out.content_dir = content_tests::game_content_dir().string();
    return out;
  }

  /// Puts `vehicle` 25 m short of the edge of the ground centred on
  /// `centre` that `heading` points at, facing it, and drives it flat out
  /// to 40 m beyond: it reaches the edge and stays on the ground inside it.
  void drive_at_edge(engine::Vehicle& vehicle, Vec3 centre, Vec3 heading) {
    Object& machine = vehicle.object();
    machine.set_position(centre + heading * (kGroundHalfSide - 25.0f) + Vec3(0.0f, 1.0f, 0.0f));
    machine.set_euler_angles(Vec3(0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 0.0f));
    vehicle.body()->set_velocity(Vec3(0.0f));
    vehicle.body()->set_angular_velocity(Vec3(0.0f));
    Object& holder = world().create_object("Pilot");
    auto& pilot = holder.add_component<engine::Autopilot>();
    pilot.set_vehicle(engine::Ref<engine::Vehicle>(&vehicle));
    pilot.set_cruise_speed(30.0f);
    pilot.drive_to(centre + heading * (kGroundHalfSide + 40.0f));

    float lowest = machine.position().y - centre.y;
    float farthest = 0.0f;
    for (int frame = 0; frame < 14 * 60; ++frame) {
      step(1, content_tests::kFrame);
      const Vec3 from_centre = machine.position() - centre;
      lowest = std::min(lowest, from_centre.y);
      farthest = std::max({farthest, std::abs(from_centre.x), std::abs(from_centre.z)});
    }
    EXPECT_GT(farthest, kGroundHalfSide - 12.0f)
        << "the machine reached the edge; " << route_report();
    EXPECT_LT(farthest, kGroundHalfSide) << route_report();
    EXPECT_GT(lowest, -0.5f) << "the machine stayed on the ground; " << route_report();
    holder.destroy();
    step();
  }
};

/// Loads `level` and lets its machine be driven, as the player's first taps would.
void start_level(GameManager& director, int level) {
  if (level >= 10) {
    director.Skip("skip");  // ends the opening cinematic
  }
  if (level == 14 || level == 15) {
    director.Drill__Skip(level == 14 ? "Water" : "Cement");  // the truck waits for its task button
  }
  if (level == 11) {
    director.Drill__Skip("drill");  // the drill rig waits for its drill
  }
}

TEST_F(SiteBoundsTest, EveryLevelsMachineDrivenAtEachEdgeOfTheGroundStaysOnIt) {
  for (int level = 0; level < 20; ++level) {
    for (const Vec3 heading : kEdges) {
      SCOPED_TRACE("level " + std::to_string(level) + " heading (" + std::to_string(heading.x) +
                   ", " + std::to_string(heading.z) + ")");
      start_level(load_road_level(level), level);
      run_for(1.0f);
      engine::Vehicle* vehicle = engine::find_first_vehicle(world());
      ASSERT_NE(vehicle, nullptr);
      drive_at_edge(*vehicle,
                    object_at("/Levels/Level_" + std::to_string(level + 1) + "/Ground").position(),
                    heading);
    }
  }
}

TEST_F(SiteBoundsTest, TheHouseLevelsPickupDrivenAtEachEdgeOfTheGroundStaysOnIt) {
  for (const Vec3 heading : kEdges) {
    SCOPED_TRACE("heading (" + std::to_string(heading.x) + ", " + std::to_string(heading.z) + ")");
    MM_Manager::level_index = 0;  // the pickup's level, as the menu chooses it
    ASSERT_TRUE(world().scenes().load_now("HouseConstruction"));
    run_for(6.5f);  // the opening cutscene, after which the level is placed
    engine::Vehicle* pickup = engine::find_first_vehicle(world());
    ASSERT_NE(pickup, nullptr);
    ASSERT_EQ(pickup->object().name(), "Pickup");
    drive_at_edge(*pickup, object_at("/Ground").position(), heading);
  }
}

}  // namespace
