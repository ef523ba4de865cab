// Signal markers: each pass over a marker calls its handler once, also when
// a frame jumps past it, and never while the timeline is paused.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "platform/core/registry/registry.h"
#include "timeline_fixture.h"

namespace {

/// Receives the signals of tests/platform/media/timelines/signals.json.
class SignalProbe : public engine::Component {
 public:
  // Counts before it stops or throws, so a test can see that the call arrived even when the
  // handler cuts the pass short.
  void Ping() {
    ++pings;
    if (stop_on_ping) {
      stop_on_ping->Stop();
    }
    if (throw_on_ping) {
      throw std::runtime_error("probe refused the ping");
    }
  }
  void Add(int amount) { total += amount; }

  int pings = 0;
  int total = 0;
  bool throw_on_ping = false;
  // The director to stop from inside a ping; null means that a ping stops nothing.
  engine::Ref<engine::PlayableDirector> stop_on_ping;
};

class TimelineSignalTest : public media_test::TimelineTest {
 protected:
  void SetUp() override {
    // `SetUp` runs for every test while the registry is shared by them all, so the type is
    // registered a single time.
    static std::once_flag once;
    std::call_once(once, [] {
      engine::registry()
          .component<SignalProbe>("SignalProbe")
          .handler("Ping", &SignalProbe::Ping)
          .handler("Add", &SignalProbe::Add);
    });
    TimelineTest::SetUp();
    receiver_ = &world().create_object("Receiver");
    probe_ = &receiver_->add_component<SignalProbe>();
  }

  engine::Object* receiver_ = nullptr;
  SignalProbe* probe_ = nullptr;
};

TEST_F(TimelineSignalTest, EachMarkerCallsItsHandlerOnceInTimeOrder) {
  auto& d = director("signals", {receiver_});
  // The timeline is 2 s long, with `Ping` at 0.5 s and `Add` with 10 at 1 s. The runs stop at 0.45
  // s and 0.55 s, on either side of the first marker.
  run_for(0.45f);
  EXPECT_EQ(probe_->pings, 0);
  run_for(0.1f);
  EXPECT_EQ(probe_->pings, 1);
  EXPECT_EQ(probe_->total, 0) << "the marker at 1 s has not been reached";
  run_for(3.0f);
  EXPECT_EQ(probe_->pings, 1);
  EXPECT_EQ(probe_->total, 10);
  EXPECT_EQ(d.state(), engine::PlayableDirector::State::stopped) << "wrap mode None ends it";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TimelineSignalTest, AFrameThatJumpsPastMarkersCallsEachOnce) {
  director("signals", {receiver_});
  step(1);  // first frame evaluates time 0
  // One frame leads from 0 to 1.5 s and so crosses both markers.
  step(1, 1.5f);
  EXPECT_EQ(probe_->pings, 1);
  EXPECT_EQ(probe_->total, 10);
  // Five more seconds run well past the end, and the markers already passed are not called again.
  step(5, 1.0f);
  EXPECT_EQ(probe_->pings, 1);
}

TEST_F(TimelineSignalTest, NothingFiresWhilePausedOrAtTimeScaleZero) {
  auto& d = director("signals", {receiver_});
  run_for(0.25f);
  const double held = d.time();
  // Makes sure that time was running before the pause; otherwise the checks that it holds would
  // prove little.
  ASSERT_GT(held, 0.2);
  // Goes through the registered handler and not the method, so its registration is tested as well.
  d.type()->find_handler("Pause")->call(d, {});
  EXPECT_EQ(state_of(d), "Paused");
  run_for(3.0f);
  EXPECT_EQ(probe_->pings, 0);
  EXPECT_EQ(d.time(), held) << "paused time holds";

  d.Resume();
  world().time().set_time_scale(0.0f);
  run_for(3.0f);
  EXPECT_EQ(probe_->pings, 0) << "no scaled time passes";
  EXPECT_EQ(d.time(), held);

  world().time().set_time_scale(1.0f);
  // Leads from 0.25 s to 0.75 s, past `Ping` at 0.5 s and short of `Add` at 1 s.
  run_for(0.5f);
  EXPECT_EQ(probe_->pings, 1);
}

TEST_F(TimelineSignalTest, AMarkerSkippedWhilePausedOrStoppedNeverFires) {
  auto& d = director("signals", {receiver_});
  run_for(0.25f);
  d.Pause();
  d.set_time(1.5);  // moved past both markers while paused
  run_for(1.0f);
  d.Resume();
  run_for(1.0f);
  EXPECT_EQ(probe_->pings, 0) << "a move of the time is no pass over the marker";
  EXPECT_EQ(probe_->total, 0);

  // A second director, stopped at 0.25 s before the first marker. The counts are still zero from
  // the part above, so any call would show.
  auto& stopped = director("signals", {receiver_});
  run_for(0.25f);
  stopped.Stop();
  run_for(2.0f);
  EXPECT_EQ(probe_->pings, 0);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TimelineSignalTest, ALoopingTimelineCallsEachMarkerOncePerPass) {
  auto& d = director("signals", {receiver_}, "Loop");
  run_for(6.0f);  // three passes of 2 s
  EXPECT_EQ(probe_->pings, 3);
  EXPECT_EQ(probe_->total, 30);
  EXPECT_EQ(d.state(), engine::PlayableDirector::State::playing);

  // 4 s is twice the length, so the time lands where it was. The old and new times alone would
  // show no movement; the whole passes between them have to be counted.
  step(1, 4.0f);  // two whole passes in one frame
  EXPECT_EQ(probe_->pings, 5);
  EXPECT_EQ(probe_->total, 50);
}

TEST_F(TimelineSignalTest, AThrowingHandlerIsReportedAndTheTimelineGoesOn) {
  probe_->throw_on_ping = true;
  director("signals", {receiver_});
  run_for(1.5f);
  // `Add` comes after the ping that throws, so a total of 10 shows that the error does not end the
  // pass.
  EXPECT_EQ(probe_->pings, 1);
  EXPECT_EQ(probe_->total, 10);
  EXPECT_TRUE(logged("probe refused the ping"));
}

TEST_F(TimelineSignalTest, AMissingReceiverIsOneErrorLinePerMarker) {
  engine::Object& bare = world().create_object("Bare");
  // Both markers need a `SignalProbe` and the bound object has none, so the two of them give two
  // lines.
  director("signals", {&bare});
  run_for(1.5f);
  EXPECT_TRUE(logged("track \"Cues\": signal SignalProbe.Ping at 0.5 s: /Bare has no SignalProbe"));
  EXPECT_EQ(errors(), 2u);

  engine::log().clear();
  // With no bindings at all the track has no object to search, which gives a message of its own.
  director("signals", {});
  run_for(1.5f);
  EXPECT_TRUE(logged("signal SignalProbe.Add at 1 s: the track has no bound object"));
}

TEST_F(TimelineSignalTest, AHandlerThatStopsTheDirectorEndsThePass) {
  auto& d = director("signals", {receiver_});
  // The handler will stop the very director that is calling it, in the middle of its pass over the
  // markers.
  probe_->stop_on_ping = &d;
  step(1);
  step(1, 1.5f);  // passes both markers; the first one stops the director
  EXPECT_EQ(probe_->pings, 1);
  // `Add` was due in the same frame. A total of 0 shows that the markers left are dropped once the
  // director has stopped.
  EXPECT_EQ(probe_->total, 0);
  EXPECT_EQ(d.state(), engine::PlayableDirector::State::stopped);
  EXPECT_EQ(d.time(), 0.0);

  // Cleared before the second play, or the ping would stop the director again ahead of `Add`.
  probe_->stop_on_ping = nullptr;
  d.Play();
  run_for(1.5f);
  EXPECT_EQ(probe_->pings, 2) << "a new play passes the marker again";
  EXPECT_EQ(probe_->total, 10);
}

}  // namespace
