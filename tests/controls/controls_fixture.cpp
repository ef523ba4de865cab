/*
 * Gives control tests a way to place objects at a local pose, to step until a reading settles, to
 * count exact debug lines and to compare angles across the 360 degree wrap.
 */
#include "controls_fixture.h"

#include <cmath>

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace controls_testing {

void ControlsTest::SetUp() {
  GameTest::SetUp();
}

engine::Object& ControlsTest::make_object(const char* name, engine::Vec3 local_position,
                                          engine::Vec3 local_euler, engine::Object* parent) {
  engine::Object& object = world().create_object(name, parent);
  object.set_local_position(local_position);
  object.set_local_euler_angles(local_euler);
  return object;
}

int ControlsTest::frames_until_still(const std::function<float()>& read, int cap, float dt) {
  int moved = 0;
  for (int i = 0; i < cap; ++i) {
    const float before = read();
    step(1, dt);
    // The comparison is exact, and the frame that changes nothing is not counted: readings 0, 1,
    // 2, 2 return 2. A result equal to the cap means the value was still changing.
    if (read() == before) {
      break;
    }
    ++moved;
  }
  return moved;
}

std::size_t ControlsTest::debug_count(const std::string& text) const {
  std::size_t count = 0;
  for (const auto& line : engine::log().lines()) {
    count += line.level == engine::LogLevel::debug && line.text == text ? 1u : 0u;
  }
  return count;
}

float angle_delta(float a, float b) {
  // fmod leaves d between -360 and 360, so one correction is enough: 350 against 10 gives 340,
  // then -20. Exactly -180 becomes 180.
  float d = std::fmod(a - b, 360.0f);
  if (d <= -180.0f) {
    d += 360.0f;
  } else if (d > 180.0f) {
    d -= 360.0f;
  }
  return d;
}

}  // namespace controls_testing
