// The scheduler on its own, driven by a host of the test's making: it needs
// no world, no component and no registry.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sequence/scheduler.h"

namespace {

using engine::Sequence;
using engine::SequenceOwnerKey;

// Time stands still unless a test moves it, and an owner counts as alive only while its key is in
// the set. Nothing here calls the scheduler, so tests call run_due after changing the clock.
class TestHost final : public engine::SequenceHost {
 public:
  double clock = 0.0;
  std::int64_t frames = 0;
  std::set<SequenceOwnerKey> alive;
  std::vector<std::string> failures;

  double now() const override { return clock; }
  std::int64_t frame() const override { return frames; }
  bool owner_alive(SequenceOwnerKey owner) const override { return alive.count(owner) > 0; }
  // The views are copied into an owned string, so a recorded failure stays readable after the
  // call.
  void report_failure(SequenceOwnerKey owner, std::string_view sequence,
                      std::string_view reason) override {
    failures.push_back(std::to_string(owner) + " " + std::string(sequence) + ": " +
                       std::string(reason));
  }

  // Moves the clock and the frame count together, one frame per call whatever the seconds.
  void advance(double seconds) {
    clock += seconds;
    ++frames;
  }
};

// An owner is known to the scheduler by its key. Whether it is alive is the host's answer, not
// this object's.
class TestOwner final : public engine::SequenceOwner {
 public:
  explicit TestOwner(SequenceOwnerKey key) : key_(key) {}
  SequenceOwnerKey sequence_owner_key() const override { return key_; }

 private:
  SequenceOwnerKey key_;
};

// The coroutine keeps references to both arguments across its waits, so they must outlive every
// later resumption. The fixture's members do.
Sequence steps(std::vector<std::string>& out, const TestHost& host) {
  out.push_back("first@" + std::to_string(host.clock));
  co_await engine::wait(1.0f);
  out.push_back("second@" + std::to_string(host.clock));
  co_await engine::next_frame();
  out.push_back("third@" + std::to_string(host.clock));
}

Sequence fails(std::vector<std::string>& out) {
  out.push_back("before");
  co_await engine::next_frame();
  throw std::runtime_error("boom");
}

class SchedulerHostTest : public ::testing::Test {
 protected:
  TestHost host;
  // Declared after the host because it is built from it, and members are initialised in order of
  // declaration.
  engine::SequenceScheduler scheduler{host};
  std::vector<std::string> out;
};

TEST_F(SchedulerHostTest, RunsOnTheHostsClock) {
  TestOwner owner(7);
  host.alive.insert(7);
  scheduler.start(owner, steps(out, host), "steps");
  EXPECT_EQ(out, (std::vector<std::string>{"first@0.000000"})) << "the first step runs at once";
  EXPECT_EQ(scheduler.running_count(owner, "steps"), 1u);

  // Half a second is short of the 1.0 wait, so nothing runs. The next half makes it due exactly at
  // 1.0, and the last step follows one frame later, at 1.5.
  host.advance(0.5);
  scheduler.run_due();
  EXPECT_EQ(out.size(), 1u);
  host.advance(0.5);
  scheduler.run_due();
  host.advance(0.5);
  scheduler.run_due();
  EXPECT_EQ(out, (std::vector<std::string>{"first@0.000000", "second@1.000000", "third@1.500000"}));
  EXPECT_EQ(scheduler.running_count(), 0u);
}

TEST_F(SchedulerHostTest, AnOwnerTheHostCallsGoneLosesItsSequencesSilently) {
  TestOwner kept(1);
  TestOwner gone(2);
  host.alive = {1, 2};
  scheduler.start(kept, steps(out, host));
  scheduler.start(gone, steps(out, host));
  // Only the host's answer changes; the owner object itself still exists. Both waits fall due at
  // 1.0, but just the kept one goes on, to its next_frame wait, so it still counts as running.
  host.alive.erase(2);
  host.advance(1.0);
  scheduler.run_due();
  EXPECT_EQ(scheduler.running_count(&kept), 1u);
  EXPECT_EQ(scheduler.running_count(&gone), 0u);
  EXPECT_TRUE(host.failures.empty());
}

TEST_F(SchedulerHostTest, AFailingStepIsReportedToTheHostWithOwnerAndName) {
  TestOwner owner(42);
  host.alive.insert(42);
  scheduler.start(owner, fails(out), "fails");
  host.advance(0.1);
  // The exception does not escape from run_due. It becomes one report to the host, and the
  // sequence is dropped.
  scheduler.run_due();
  EXPECT_EQ(host.failures, (std::vector<std::string>{"42 sequence fails: boom"}));
  EXPECT_EQ(scheduler.running_count(), 0u);
}

}  // namespace
