// A level test's fixed route blocked by something placed on it fails with
// what was hit, where the machine stands and how fast it goes, not only
// with "Actual: false".

#include <string>

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/vehicle/autopilot.h"
#include "real_content_fixture.h"

namespace {

using engine::Vec3;

class RouteReportTest : public content_tests::RealContentTest {};

TEST_F(RouteReportTest, ABlockedRouteNamesWhatTheMachineRanInto) {
  load_road_level(2);
  engine::Object& level = object_at("/Levels/Level_3");
  engine::Object& truck = object_at("/Levels/Level_3/DumpTruck");
  step(30, content_tests::kFrame);  // on its wheels

  // A skip left in the street, square across the truck's way up it.
  engine::Object& skip = world().create_object("Skip", &level);
  skip.set_active(false);
  skip.add_component<engine::BoxCollider>().set_size(Vec3(6.0f, 3.0f, 2.0f));
  skip.set_position(truck.position() + truck.forward() * 12.0f + Vec3(0.0f, 1.5f, 0.0f));
  skip.set_active(true);

  auto& pilot = truck.add_component<engine::Autopilot>();
  pilot.drive_to(truck.position() + truck.forward() * 30.0f);
  const testing::AssertionResult arrived = run_until([&] { return pilot.done(); }, 15.0f);

  ASSERT_FALSE(arrived);
  const std::string report = arrived.message();
  EXPECT_NE(report.find("not met in 15.0 s of game time"), std::string::npos) << report;
  EXPECT_NE(report.find("/Levels/Level_3/DumpTruck at ("), std::string::npos) << report;
  EXPECT_NE(report.find(" km/h, "), std::string::npos) << report;
  EXPECT_NE(report.find("last ran into /Levels/Level_3/Skip (tag \"Untagged\")"), std::string::npos)
      << report;
}

TEST_F(RouteReportTest, AClearRouteNamesNoCollision) {
  load_road_level(6);
  EXPECT_NE(route_report().find("/Levels/Level_7/WaterTruck at ("), std::string::npos)
      << route_report();
  EXPECT_NE(route_report().find("has run into nothing; entered no trigger"), std::string::npos)
      << route_report();
}

}  // namespace
