#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class Collider;
struct Collision;
class World;
}  // namespace engine

namespace content_tests {

/// On a vehicle of the real scene: remembers the last solid object it ran
/// into and the last trigger it entered, by path, so that a level test whose
/// fixed route is blocked can say what was in the way.
class RouteWatch : public engine::Component {
 public:
  struct Contact {
    std::string path;  // empty until the first contact
    std::string tag;
    double at = 0.0;  // game seconds
    int count = 0;
  };

  void on_trigger_begin(engine::Collider& other) override;
  void on_collision_begin(const engine::Collision& hit) override;

  const Contact& last_solid() const { return solid_; }
  const Contact& last_trigger() const { return trigger_; }

 private:
  void remember(Contact& contact, const std::string& path, const std::string& tag);

  Contact solid_;
  Contact trigger_;
};

/// Puts a RouteWatch on every vehicle of the loaded scenes, shown or not
/// (a level may switch to a second machine later).
void watch_every_vehicle(engine::World& world);

/// `value` with `decimals` digits after the point.
std::string fixed(double value, int decimals);

/// Where each vehicle shown in the scene is, how fast it goes and what it
/// last met: "/Levels/Level_3/DumpTruck at (-2.0, 0.4, 37.5), 0.1 km/h, 4
/// wheels down; last ran into /Levels/Level_3/Parked_Cars/Car_2 (tag
/// "Public") at 14.52 s, 3 in all; last entered
/// /Levels/Level_3/Pavement_Left_South (tag "Fail") at 9.10 s, 1 in all".
/// Vehicles without a RouteWatch get their position and speed only.
std::string route_report(engine::World& world);

}  // namespace content_tests
