// The menu's two background cinematics: timelines played behind the panels,
// switched by the menu's own 15 s / 10 s sequence.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "menu_scene.h"
#include "platform/media/timeline/playable_director.h"
#include "platform/ui/text.h"

namespace menu_tests {
namespace {

constexpr const char* kMorning = "/Background/Cinematic_New";
constexpr const char* kEvening = "/Background/Cinematic_Old";

struct Key {
  double time;
  engine::Vec3 position;
};

/// Where a linear track of `keys` puts its object at `t`, held past the ends.
engine::Vec3 along(const std::vector<Key>& keys, double t) {
  if (t <= keys.front().time) {
    return keys.front().position;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const auto f = static_cast<float>((t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time));
      return keys[i - 1].position + f * (keys[i].position - keys[i - 1].position);
    }
  }
  return keys.back().position;
}

// The camera keys of content/timelines/menu_site_morning.json and
// menu_site_evening.json, written out again so a changed file is noticed.
const std::vector<Key> kMorningCamera = {
    {0.0, {-16, 7, -10}}, {5.0, {-6, 6, -12}}, {10.0, {6, 6, -12}}, {15.0, {16, 7, -8}}};
const std::vector<Key> kEveningCamera = {{0.0, {-20, 3, -14}}, {10.0, {4, 3.5f, -15}}};
const std::vector<Key> kRoller = {{0.0, {-14, 0, -6}}, {10.0, {8, 0, -6}}};

void expect_near(engine::Vec3 got, engine::Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class BackgroundCinematicsTest : public MenuSceneTest {
 protected:
  engine::PlayableDirector& director(const char* cinematic) {
    auto* found = object(cinematic).get_component<engine::PlayableDirector>();
    if (found == nullptr) {
      throw std::runtime_error(std::string("no director on ") + cinematic);
    }
    return *found;
  }
  engine::Vec3 at(const std::string& path) { return object(path).local_position(); }
  std::string caption(const char* cinematic) { return label(std::string(cinematic) + "/Caption"); }
};

TEST_F(BackgroundCinematicsTest, TheCamerasFollowTheirTracksWhileTheCinematicsTakeTurns) {
  load_menu();
  engine::PlayableDirector& morning = director(kMorning);
  engine::PlayableDirector& evening = director(kEvening);
  EXPECT_EQ(morning.state(), engine::PlayableDirector::State::playing);
  EXPECT_EQ(evening.state(), engine::PlayableDirector::State::stopped) << "not shown yet";

  // The first 15 s: the morning camera glides along its keys, frame by frame.
  const std::string camera = std::string(kMorning) + "/Camera";
  step();
  expect_near(at(camera), kMorningCamera.front().position, "first frame");
  engine::Vec3 before = at(camera);
  double moved = 0.0;
  // It turns from 40 degrees to the right of the site to 45 to the left.
  auto yaw = [&] {
    const float y = object(camera).local_euler_angles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  EXPECT_NEAR(yaw(), 40.0f, 1e-3f);
  float last_yaw = yaw();
  while (morning.time() < 14.9) {
    step();
    const std::string when = "morning t=" + std::to_string(morning.time());
    ASSERT_TRUE(shown(kMorning)) << when;
    ASSERT_FALSE(shown(kEvening)) << when;
    expect_near(at(camera), along(kMorningCamera, morning.time()), when);
    EXPECT_LE(yaw(), last_yaw + 1e-3f) << when;
    last_yaw = yaw();
    moved += glm::length(at(camera) - before);
    before = at(camera);
  }
  EXPECT_GT(moved, 30.0) << "the camera travelled across the site";
  EXPECT_LT(last_yaw, -40.0f);

  // Then the evening for 10 s, from its own start.
  run_for(0.2f);
  ASSERT_FALSE(shown(kMorning));
  ASSERT_TRUE(shown(kEvening));
  EXPECT_EQ(evening.state(), engine::PlayableDirector::State::playing);
  EXPECT_LT(evening.time(), 0.25);
  const std::string evening_camera = std::string(kEvening) + "/Camera";
  const std::string roller = std::string(kEvening) + "/Road_Roller";
  while (evening.time() < 9.9) {
    step();
    const std::string when = "evening t=" + std::to_string(evening.time());
    ASSERT_TRUE(shown(kEvening)) << when;
    expect_near(at(evening_camera), along(kEveningCamera, evening.time()), when);
    expect_near(at(roller), along(kRoller, evening.time()), when);
  }

  // 25 s in the morning comes back and plays from its start again.
  run_for(0.2f);
  ASSERT_TRUE(shown(kMorning));
  ASSERT_FALSE(shown(kEvening));
  EXPECT_LT(morning.time(), 0.25) << "a looping 15 s timeline starts over with each showing";
  expect_near(at(camera), along(kMorningCamera, morning.time()), "morning again");
  run_for(15.0f);
  ASSERT_TRUE(shown(kEvening));
  EXPECT_LT(evening.time(), 0.25) << "and so does the 10 s one";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(BackgroundCinematicsTest, PropsAndSubtitlesComeAndGoOnCue) {
  load_menu();
  const std::string worker = std::string(kMorning) + "/Worker";
  const std::string truck = std::string(kMorning) + "/Dump_Truck";
  const std::string load = truck + "/Tipper/Load";
  step();
  EXPECT_FALSE(shown(worker));
  EXPECT_EQ(caption(kMorning), "");
  expect_near(at(truck), {24, 0, 4}, "the truck waits off the site");

  run_for(2.5f);
  EXPECT_TRUE(shown(worker)) << "the worker walks on at 2 s";
  EXPECT_EQ(caption(kMorning), "Morning on the building site");
  EXPECT_FALSE(shown(load));

  run_for(4.5f);  // 7 s: the truck is on its way, the excavator digs
  EXPECT_EQ(caption(kMorning), "The excavator digs the foundations");
  EXPECT_LT(at(truck).x, 24.0f);
  EXPECT_GT(at(truck).x, 10.0f);
  const float dig = object(std::string(kMorning) + "/Excavator/Body/Arm").local_euler_angles().x;
  EXPECT_GT(dig, 1.0f) << "the arm is down in a dig";

  run_for(5.0f);  // 12 s: arrived and loaded
  expect_near(at(truck), {10, 0, 4}, "the truck holds where it stopped");
  EXPECT_TRUE(shown(load));
  EXPECT_EQ(caption(kMorning), "The dump truck takes the earth away");

  // The evening lays the black top behind the roller and lights the lamps.
  run_for(3.3f);  // 15.3 s: evening at about 0.3 s
  ASSERT_TRUE(shown(kEvening));
  const std::string tarmac = std::string(kEvening) + "/Tarmac_";
  const std::string bulb = std::string(kEvening) + "/Lamp_1/Bulb";
  EXPECT_FALSE(shown(tarmac + "1"));
  EXPECT_FALSE(shown(bulb));
  run_for(2.0f);  // about 2.3 s
  EXPECT_TRUE(shown(bulb));
  EXPECT_FALSE(shown(tarmac + "1"));
  EXPECT_EQ(caption(kEvening), "Evening: the new road goes down");
  run_for(2.0f);  // about 4.3 s: the roller has passed the first stretch
  EXPECT_TRUE(shown(tarmac + "1"));
  EXPECT_FALSE(shown(tarmac + "2"));
  run_for(3.0f);  // about 7.3 s
  EXPECT_TRUE(shown(tarmac + "2"));
  EXPECT_FALSE(shown(tarmac + "3"));
  EXPECT_EQ(caption(kEvening), "The roller presses the black top smooth");

  // The next showing of the evening starts with the old road again.
  run_for(2.6f + 15.0f + 0.3f);  // the morning, then the evening at about 0.3 s
  ASSERT_TRUE(shown(kEvening));
  EXPECT_FALSE(shown(tarmac + "1"));
  EXPECT_FALSE(shown(tarmac + "3"));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(BackgroundCinematicsTest, TheFirstSubtitleFadesInWithItsClip) {
  load_menu();
  const engine::PlayableDirector& morning = director(kMorning);
  const auto& text = *object(std::string(kMorning) + "/Caption").get_component<engine::Text>();
  // The clip starts at 0.5 s and eases in over 0.5 s: nothing shows up to
  // half weight, then the alpha rises to 1.
  bool seen_half = false;
  while (morning.time() < 1.5) {
    step();
    const double t = morning.time();
    const double weight = std::clamp((t - 0.5) / 0.5, 0.0, 1.0);
    const std::string when = "t=" + std::to_string(t);
    EXPECT_EQ(text.text(), weight > 0.5 ? "Morning on the building site" : "") << when;
    EXPECT_NEAR(text.color().a, std::max(weight - 0.5, 0.0) * 2.0, 1e-4) << when;
    seen_half = seen_half || (weight > 0.6 && weight < 0.9);
  }
  EXPECT_TRUE(seen_half) << "frames in the middle of the fade were checked";
  EXPECT_FLOAT_EQ(text.color().a, 1.0f);
}

}  // namespace
}  // namespace menu_tests
