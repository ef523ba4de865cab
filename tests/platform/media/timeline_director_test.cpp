// The timeline player: activation and transform tracks through a real asset,
// play states, wrap modes and the registered time and state properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/registry/registry.h"
#include "platform/media/timeline/timeline_graph.h"
#include "support/allocation_counter.h"
#include "timeline_fixture.h"

namespace {

using engine::PlayableDirector;

// Provides the two objects that the `props` timeline drives. The tests bind them by position, door
// first and camera second.
class TimelineDirectorTest : public media_test::TimelineTest {
 protected:
  void SetUp() override {
    TimelineTest::SetUp();
    // The door starts inactive, so finding it active later is the work of the activation track.
    door_ = &world().create_object("Door");
    door_->set_active(false);
    camera_ = &world().create_object("Camera");
  }

  /// Runs frames of 1/60 s until the director's time reaches `seconds`.
  void play_until(const PlayableDirector& d, double seconds) {
    // The slack of 1e-6 keeps rounding in the summed frame times from costing an extra frame. The
    // guard ends the loop after 10000 frames if the time never arrives, as with a director that is
    // paused or stopped.
    for (int guard = 0; d.time() + 1e-6 < seconds && guard < 10000; ++guard) {
      step(1);
    }
  }

  engine::Object* door_ = nullptr;
  engine::Object* camera_ = nullptr;
};

TEST_F(TimelineDirectorTest, AnActivationTrackKeepsItsObjectActiveWhileAClipCoversTheTime) {
  auto& d = director("props", {door_, camera_});
  // The clip runs from 1 s to 2 s. Its start counts as inside and its end as outside, so the
  // checks sit just before and right on both edges.
  play_until(d, 0.9);
  EXPECT_FALSE(door_->active_self());
  play_until(d, 1.0);
  EXPECT_TRUE(door_->active_self()) << "active from the clip's start";
  play_until(d, 1.95);
  EXPECT_TRUE(door_->active_self());
  play_until(d, 2.0);
  EXPECT_FALSE(door_->active_self()) << "inactive from the clip's end";
}

TEST_F(TimelineDirectorTest, ATransformTrackMovesAndTurnsItsObjectBetweenKeysAndHoldsTheLast) {
  auto& d = director("props", {door_, camera_});
  // At 1 s the camera is at half of its final values, 5 of 10 and 45 of 90 degrees. By 3 s the
  // last key has passed and its values stay.
  play_until(d, 1.0);
  EXPECT_NEAR(camera_->local_position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera_->local_euler_angles().y, 45.0f, 1e-2f);
  play_until(d, 3.0);
  EXPECT_NEAR(camera_->local_position().x, 10.0f, 1e-3f) << "post-extrapolation holds";
  EXPECT_NEAR(camera_->local_euler_angles().y, 90.0f, 1e-2f);
}

TEST_F(TimelineDirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    const char* wrap;
    const char* state;
    double time;
  } cases[] = {{"None", "Stopped", 0.0}, {"Hold", "Playing", 4.0}, {"Loop", "Playing", 1.0}};
  for (const auto& c : cases) {
    auto& d = director("props", {door_, camera_}, c.wrap);
    step(1);
    // The single step before evaluates time 0, and these ten add 5 s to a timeline of 4 s. `None`
    // stops and returns to 0, `Hold` stays at 4, and `Loop` goes on at 5 - 4 = 1.
    step(10, 0.5f);
    EXPECT_EQ(state_of(d), c.state) << c.wrap;
    EXPECT_NEAR(d.time(), c.time, 1e-6) << c.wrap;
    // Removed before the next case, as two directors would otherwise drive the same door and
    // camera.
    d.object().destroy();
  }
}

TEST_F(TimelineDirectorTest, PauseHoldsTheTimeAndResumeGoesOn) {
  auto& d = director("props", {door_, camera_});
  play_until(d, 1.5);
  d.Pause();
  const double held = d.time();
  // Unpaused, these 2 s would lead from 1.5 s to 3.5 s, past the end of the door's clip at 2 s. A
  // door that is still active shows that nothing was evaluated.
  run_for(2.0f);
  EXPECT_EQ(d.time(), held);
  EXPECT_TRUE(door_->active_self()) << "objects keep the last evaluated frame";
  d.Play();  // Play on a paused director goes on, as Resume does
  EXPECT_EQ(state_of(d), "Playing");
  play_until(d, 2.5);
  EXPECT_FALSE(door_->active_self());
}

TEST_F(TimelineDirectorTest, AnInactiveDirectorIsNotEvaluatedAndGoesOnWhenActiveAgain) {
  auto& d = director("props", {door_, camera_});
  play_until(d, 0.5);
  d.object().set_active(false);
  const double held = d.time();
  run_for(2.0f);
  EXPECT_EQ(d.time(), held);
  d.object().set_active(true);
  step(1);
  // A restart would leave the time near 0, below the 0.5 s held, so a greater time shows that it
  // went on from there.
  EXPECT_GT(d.time(), held);
  EXPECT_EQ(state_of(d), "Playing") << "re-activation does not restart it";
}

TEST_F(TimelineDirectorTest, TimeIsSettableThroughTheRegistryWithinTheDuration) {
  // The last argument turns `playOnAwake` off, so the time can be set before the first play.
  auto& d = director("props", {door_, camera_}, "Hold", false);
  EXPECT_EQ(state_of(d), "Stopped") << "playOnAwake off";
  const engine::PropertyInfo* time = d.type()->find_property("time");
  ASSERT_NE(time, nullptr);
  ASSERT_TRUE(time->settable());
  // 1.5 s lies inside the door's clip, so one frame after `Play` the door tells whether the time
  // set was kept or play began at 0.
  time->set(d, 1.5);
  d.Play();
  step(1);
  EXPECT_TRUE(door_->active_self()) << "play starts from the time set";
  // A time past the end is clamped, while a negative one throws and leaves the clamped 4 in place.
  time->set(d, 99.0);
  EXPECT_EQ(d.time(), 4.0) << "clamped to the duration";
  EXPECT_THROW(time->set(d, -1.0), engine::PropertyError);
  EXPECT_EQ(d.time(), 4.0);
  // The pointer is tested first, so a property of another type fails the comparison as -1 and no
  // null is dereferenced.
  EXPECT_EQ(property(d, "duration").get_if<double>() != nullptr
                ? *property(d, "duration").get_if<double>()
                : -1.0,
            4.0);
  d.Stop();
  EXPECT_EQ(state_of(d), "Stopped");
  EXPECT_EQ(d.time(), 0.0);
  EXPECT_EQ(d.duration(), 4.0) << "the duration of the timeline last played";
}

TEST_F(TimelineDirectorTest, AnUnknownWrapModeIsRefused) {
  // The director already has `Hold`, so the check after the refusal shows that the bad name did
  // not disturb it.
  auto& d = director("props", {door_, camera_}, "Hold", false);
  EXPECT_THROW(set_field(d, "wrapMode", "Bounce"), engine::FieldError);
  EXPECT_EQ(d.wrap_mode(), PlayableDirector::WrapMode::hold);
}

TEST_F(TimelineDirectorTest, AMissingOrBrokenAssetIsReportedAndNothingPlays) {
  // The failure gives two lines: one names the file that cannot be read, the other the component
  // and the object it sits on.
  auto& missing = director("no_such_timeline", {});
  EXPECT_EQ(state_of(missing), "Stopped");
  EXPECT_TRUE(logged("timelines/no_such_timeline.json: cannot be read"));
  EXPECT_TRUE(logged("PlayableDirector on /Director: cannot play timeline \"no_such_timeline\""));

  // Emptied so that lines from the first director cannot satisfy the check that follows.
  engine::log().clear();
  // This path would lead back to the `props` timeline, which exists, so it is refused for its form
  // and not because the file is missing.
  auto& escaping = director("../timelines/props", {});
  EXPECT_EQ(state_of(escaping), "Stopped");
  EXPECT_TRUE(logged("\"../timelines/props\" is not a plain timeline name"));
}

TEST_F(TimelineDirectorTest, SteadyPlaybackAllocatesNothing) {
  director("props", {door_, camera_}, "Loop");
  // Two frames run before the counter is armed, which keeps the work of starting the timeline out
  // of the count.
  step(2);
  testing_support::arm_allocation_counter();
  step(600);  // ten passes: the door opens and closes, the camera moves and holds
  EXPECT_EQ(testing_support::disarm_allocation_counter(), 0);
}

TEST_F(TimelineDirectorTest, GlobalsNameTheTrackTypesAndCountThePlayingDirectors) {
  const engine::GlobalInfo* tracks = engine::registry().find_global("Timeline", "trackTypes");
  const engine::GlobalInfo* playing = engine::registry().find_global("Timeline", "playing");
  ASSERT_NE(tracks, nullptr);
  ASSERT_NE(playing, nullptr);
  const engine::Value names = tracks->get(world());
  ASSERT_NE(names.get_if<engine::Value::List>(), nullptr);
  std::vector<std::string> listed;
  for (const auto& v : *names.get_if<engine::Value::List>()) {
    listed.push_back(*v.get_if<std::string>());
  }
  // Looked up one by one, so the order of the list and any further track types do not matter.
  for (const char* name : {"ActivationTrack", "TransformTrack", "SignalTrack"}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  }
  auto& d = director("props", {door_, camera_}, "Hold");
  step(1);
  EXPECT_EQ(*playing->get(world()).get_if<std::int64_t>(), 1);
  d.Pause();
  step(1);
  EXPECT_EQ(*playing->get(world()).get_if<std::int64_t>(), 0) << "a paused director costs nothing";
}

TEST(ClipSampling, WeightsFollowTheEasesAndExtrapolationKeepsTheEdge) {
  // The clip covers 1 s to 3 s. Its weight rises from 1 s to 1.5 s, stays at 1 until 2 s and falls
  // to zero at 3 s.
  engine::TimelineClip clip;
  clip.start = 1.0;
  clip.duration = 2.0;
  clip.ease_in = 0.5;
  clip.ease_out = 1.0;
  struct Case {
    double time;
    engine::Extrapolation pre, post;
    bool active;
    float weight;
    double local;
  } cases[] = {
      {0.5, engine::Extrapolation::none, engine::Extrapolation::none, false, 0.0f, 0.0},
      {1.0, engine::Extrapolation::none, engine::Extrapolation::none, true, 0.0f, 0.0},
      {1.25, engine::Extrapolation::none, engine::Extrapolation::none, true, 0.5f, 0.25},
      {1.75, engine::Extrapolation::none, engine::Extrapolation::none, true, 1.0f, 0.75},
      {2.5, engine::Extrapolation::none, engine::Extrapolation::none, true, 0.5f, 1.5},
      {3.0, engine::Extrapolation::none, engine::Extrapolation::none, false, 0.0f, 0.0},
      {0.5, engine::Extrapolation::hold, engine::Extrapolation::none, true, 0.0f, 0.0},
      {4.0, engine::Extrapolation::none, engine::Extrapolation::hold, true, 0.0f, 2.0},
      {4.5, engine::Extrapolation::none, engine::Extrapolation::loop, true, 0.0f, 1.5},
  };
  // At 1.25 s the ease-in gives 0.25 / 0.5 = 0.5, and at 2.5 s the ease-out gives (3 - 2.5) / 1 =
  // 0.5. Holding keeps the local time at the nearer edge, 0 or 2. Looping at 4.5 s wraps the 3.5 s
  // since the start by the length of 2 to 1.5, while the weight stays at the end edge's 0.
  for (const auto& c : cases) {
    clip.pre = c.pre;
    clip.post = c.post;
    // The last argument is the timeline's length; at 10 s it lies well clear of the clip's end at
    // 3 s.
    const engine::ClipSample s = engine::sample_clip(clip, c.time, 10.0);
    EXPECT_EQ(s.active, c.active) << "t=" << c.time;
    EXPECT_NEAR(s.weight, c.weight, 1e-6f) << "t=" << c.time;
    EXPECT_NEAR(s.local_time, c.local, 1e-9) << "t=" << c.time;
  }
  clip.ease_out = 0.0;
  clip.post = engine::Extrapolation::hold;
  EXPECT_EQ(engine::sample_clip(clip, 5.0, 10.0).weight, 1.0f) << "no ease-out: holds at 1";
  clip.post = engine::Extrapolation::none;
  // The same time was inactive in the table above. Here the timeline is 3 s long as well, and a
  // clip's end counts as inside when the timeline ends there too.
  EXPECT_TRUE(engine::sample_clip(clip, 3.0, 3.0).active)
      << "a clip ending with the timeline still plays at its end";
}

}  // namespace
