/*
 * Tests sequences, which are coroutines resumed by the world's scheduler, and the delayed calls
 * that run beside them. One component holds all the sequences under test and appends a text line
 * at each step, usually stamped with scaled time. The tests start a sequence or schedule a call,
 * advance the world by frames or seconds, and compare the recorded lines. They also pin down how
 * each ends: sequences stop on deactivation while delayed calls survive it, and destruction ends
 * both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "platform/core/world/delayed_calls.h"
#include "platform/sequence/scheduler.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Sequence;

/// A component whose sequences record the scaled time of each step.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;

  Sequence three_steps() {
    steps.push_back("first@" + now());
    co_await engine::wait(1.0f);
    steps.push_back("second@" + now());
    co_await engine::next_frame();
    steps.push_back("third@" + now());
  }

  // The throw comes after a wait, so it happens when the scheduler resumes the sequence and not
  // inside the call that started it.
  Sequence throws_midway() {
    steps.push_back("before");
    co_await engine::wait(0.1f);
    throw std::runtime_error("boom");
  }

  Sequence outer() {
    steps.push_back("outer-start");
    co_await inner();
    steps.push_back("outer-end@" + now());
  }

  Sequence inner() {
    steps.push_back("inner-start");
    co_await engine::wait(0.5f);
    steps.push_back("inner-end@" + now());
  }

  void Ping() { steps.push_back("ping@" + now()); }

 private:
  // Two decimals hide the small error from adding up frame times, so the tests can compare whole
  // strings.
  std::string now() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", world().time().time());
    return buffer;
  }
};

// The registry outlasts a single test, so the flag keeps the type from being registered again by
// each set-up. Only three_steps is registered as a sequence; a test below needs outer to remain
// unregistered.
void register_stepper_once() {
  static bool done = false;
  if (!done) {
    done = true;
    engine::registry()
        .component<Stepper>("TestStepper")
        .handler("Ping", &Stepper::Ping)
        .sequence("three_steps", &Stepper::three_steps);
  }
}

class SequenceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    register_stepper_once();
    object_ = &world().create_object("Owner");
    stepper_ = &object_->add_component<Stepper>();
  }
  engine::Object* object_ = nullptr;
  Stepper* stepper_ = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsCountScaledTime) {
  struct Case {
    float scale;
    int frames_until_second;  // at 60 frames per second
  };
  for (const Case c : {Case{1.0f, 60}, Case{0.5f, 120}}) {
    SCOPED_TRACE(c.scale);
    SetUp();
    world().time().set_time_scale(c.scale);
    stepper_->start_sequence(stepper_->three_steps());
    ASSERT_EQ(stepper_->steps.size(), 1u) << "the first step runs when started";
    step(c.frames_until_second - 1);
    EXPECT_EQ(stepper_->steps.size(), 1u) << "one frame early";
    step();
    ASSERT_EQ(stepper_->steps.size(), 2u);
    EXPECT_EQ(stepper_->steps[1], "second@1.00");
    step();
    EXPECT_EQ(stepper_->steps.size(), 3u) << "next_frame resumes on the following frame";
    TearDown();
  }
}

TEST_F(SequenceTest, TimeScaleZeroHoldsWaitsAndDelayedCalls) {
  stepper_->start_sequence(stepper_->three_steps());
  stepper_->call_later("Ping", 0.5f);
  world().time().set_time_scale(0.0f);
  step(600);
  EXPECT_EQ(stepper_->steps.size(), 1u);
  world().time().set_time_scale(1.0f);
  run_for(1.0f);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"first@0.00", "ping@0.50", "second@1.00"}));
}

TEST_F(SequenceTest, DeactivationEndsSequencesButDelayedCallsLiveWithTheComponent) {
  stepper_->start_sequence(stepper_->three_steps());
  stepper_->call_later("Ping", 0.5f);
  object_->set_active(false);
  // The count is already zero before any frame runs, so deactivation ends sequences immediately.
  // The pending "Ping" still arrives at 0.50 while the object is inactive.
  EXPECT_EQ(world().sequences().running_count(stepper_), 0u);
  run_for(2.0f);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"first@0.00", "ping@0.50"}));
  object_->set_active(true);
  run_for(2.0f);
  EXPECT_EQ(stepper_->steps.size(), 2u) << "an ended sequence does not come back";
}

TEST_F(SequenceTest, DestructionEndsSequencesAndDelayedCalls) {
  stepper_->start_sequence(stepper_->three_steps());
  stepper_->call_later("Ping", 0.5f);
  object_->destroy();
  step();
  EXPECT_EQ(world().sequences().running_count(), 0u);
  EXPECT_EQ(world().delayed_calls().pending_count(), 0u);
}

TEST_F(SequenceTest, StopAllAndStartByName) {
  EXPECT_TRUE(stepper_->start_sequence("three_steps"));
  EXPECT_EQ(world().sequences().running_count(*stepper_, "three_steps"), 1u);
  stepper_->stop_all_sequences();
  run_for(2.0f);
  EXPECT_EQ(stepper_->steps.size(), 1u);
  EXPECT_FALSE(stepper_->start_sequence("no_such_sequence"));
  EXPECT_TRUE(logged("no sequence named \"no_such_sequence\""));
}

// Starts the same coroutine by member pointer, by name and as a ready-made Sequence. The first two
// are counted under "three_steps"; the third carries no name, so it is found only in the
// component's total.
TEST_F(SequenceTest, ASequenceStartedByItsHandleRunsUnderItsRegisteredNameLikeOneStartedByName) {
  EXPECT_TRUE(stepper_->start_sequence(&Stepper::three_steps));
  EXPECT_TRUE(stepper_->start_sequence("three_steps"));
  stepper_->start_sequence(stepper_->three_steps());
  EXPECT_EQ(stepper_->steps.size(), 3u) << "each first step ran at once";
  EXPECT_EQ(world().sequences().running_count(*stepper_, "three_steps"), 2u);
  EXPECT_EQ(world().sequences().running_count(stepper_), 3u);

  stepper_->stop_sequence("three_steps");
  EXPECT_EQ(world().sequences().running_count(stepper_), 1u) << "the unnamed one runs on";
  // Long enough for the one-second wait and the frame after it, so the survivor adds two lines to
  // the three first steps, making five.
  run_for(1.1f);
  EXPECT_EQ(stepper_->steps.size(), 5u);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SequenceTest, AHandleTheTypeNeverRegisteredStartsNothingAndSaysSo) {
  EXPECT_FALSE(stepper_->start_sequence(&Stepper::outer));
  EXPECT_EQ(world().sequences().running_count(stepper_), 0u);
  EXPECT_TRUE(stepper_->steps.empty()) << "not even its first step";
  EXPECT_TRUE(
      logged("TestStepper on /Owner: start sequence: the sequence started is not registered"));
}

TEST_F(SequenceTest, AThrowingSequenceEndsWithOneErrorLine) {
  stepper_->start_sequence(stepper_->throws_midway());
  run_for(1.0f);
  // The exception must not escape from run_for; it becomes a single logged error, and the sequence
  // is dropped from the running count.
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("TestStepper on /Owner: sequence"));
  EXPECT_TRUE(logged("boom"));
  EXPECT_EQ(world().sequences().running_count(), 0u);
}

TEST_F(SequenceTest, AwaitedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
  stepper_->start_sequence(stepper_->outer());
  // The inner sequence starts within the same call, with no frame in between. When its wait ends,
  // the outer one also continues in that same frame, so both end lines carry 0.50.
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"outer-start", "inner-start"}));
  run_for(0.5f);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"outer-start", "inner-start",
                                                       "inner-end@0.50", "outer-end@0.50"}));
}

TEST_F(SequenceTest, DelayedCallsCancelByNameAndRejectUnknownNames) {
  stepper_->call_later("Ping", 0.2f);
  EXPECT_TRUE(stepper_->is_call_pending("Ping"));
  stepper_->cancel_call("Ping");
  EXPECT_FALSE(stepper_->is_call_pending("Ping"));
  run_for(1.0f);
  EXPECT_TRUE(stepper_->steps.empty());
  stepper_->call_later("Pong", 0.2f);
  // An unknown name is reported when the call is scheduled, not when it would fall due.
  EXPECT_TRUE(logged("no handler without arguments named \"Pong\""));
}

TEST_F(SequenceTest, RepeatingCallRunsAtItsPeriod) {
  // The first number is the initial delay and the second the period: 0.25, then 0.75 and 1.25. The
  // next would be at 1.75, beyond the 1.3 seconds run.
  stepper_->call_repeating("Ping", 0.25f, 0.5f);
  run_for(1.3f);
  EXPECT_EQ(stepper_->steps, (std::vector<std::string>{"ping@0.25", "ping@0.75", "ping@1.25"}));
}

TEST_F(SequenceTest, SequenceOnAnInactiveObjectIsRefused) {
  object_->set_active(false);
  // Refusal means that not even the first step runs, although the first step normally runs at once
  // on starting.
  stepper_->start_sequence(stepper_->three_steps());
  EXPECT_TRUE(stepper_->steps.empty());
  EXPECT_TRUE(logged("its object is inactive"));
}

}  // namespace
