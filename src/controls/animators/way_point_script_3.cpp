/*
 * Moves the object toward the current waypoint each frame, turns it to face that point, then
 * decides whether to head for the next one. `count` carries the progress between frames.
 */
#include "controls/animators/way_point_script_3.h"

#include <string>

#include <glm/geometric.hpp>

#include "controls/motion_math.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace {
// Only a path of this length loops back from its last waypoint to the first.
constexpr int kLoopLength = 6;

engine::Object& waypoint(const std::vector<engine::Ref<engine::Object>>& path, int index) {
  // `count` is a registered field and may hold any number; an index outside the path, or an empty
  // path, throws here.
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) {
    throw engine::MissingReference("waypoint " + std::to_string(index) + " of " +
                                   std::to_string(path.size()));
  }
  return path[static_cast<std::size_t>(index)].checked();
}
}  // namespace

void WayPointScript_3::on_frame() {
  engine::Object& self = object();
  const engine::Vec3 goal = waypoint(MoveToW, count).position();
  self.set_position(move_towards(self.position(), goal, speed * world().time().delta_time()));
  face_point(self, goal, engine::kUp);

  // Reads `count` afresh at each call, so the second test below measures to the new waypoint when
  // the first has just advanced.
  const auto within_reach = [&] {
    return glm::distance(self.position(), waypoint(MoveToW, count).position()) <=
           static_cast<float>(Distance);
  };
  const int last = static_cast<int>(MoveToW.size()) - 1;
  if (within_reach() && count < last) {
    ++count;
  }
  // On a six-point path, reaching index 5 sends the object back to index 0. With three points
  // `count` stays at 2.
  if (within_reach() && count == kLoopLength - 1 && MoveToW.size() == kLoopLength) {
    count = 0;
  }
}

void register_way_point_script_3(engine::Registry& r) {
  r.component<WayPointScript_3>("WayPointScript_3")
      .field("Distance", &WayPointScript_3::Distance)
      .field("MoveToW", &WayPointScript_3::MoveToW)
      .field("speed", &WayPointScript_3::speed)
      .field("count", &WayPointScript_3::count);
}
