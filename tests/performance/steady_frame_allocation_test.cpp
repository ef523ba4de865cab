// Steady frames of levels being played allocate nothing: each level's
// walkthrough is played whole with the allocation counter armed for exactly
// the work of each World::step, and the frames of a stretch in the middle of
// one step (driving, holding a control, a cinematic running) must count
// zero. The stretches leave out the frames where something happens once: a
// tile met (its dust effect is a new object), a shot of a cinematic begins,
// a panel is shown.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_world.h"
#include "app/protocol/command_table.h"
#include "app/registration.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "platform/core/log.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "support/allocation_counter.h"

namespace {

/// Allocations of each frame, with the step it ran in (0-based) and its
/// number within that step.
class AllocationsPerFrame : public engine::FrameObserver {
 public:
  struct Frame {
    std::size_t step;
    long frame_in_step;
    long allocations;
  };

  AllocationsPerFrame() { frames_.reserve(1 << 16); }

  void frame_begins(engine::World& /*world*/) override {
    testing_support::arm_allocation_counter();
  }
  void frame_ended(engine::World& /*world*/) override {
    const long allocations = testing_support::disarm_allocation_counter();
    frames_.push_back({step_, frame_in_step_++, allocations});
  }
  void step_done() {
    ++step_;
    frame_in_step_ = 0;
  }
  const std::vector<Frame>& frames() const { return frames_; }

 private:
  std::vector<Frame> frames_;
  std::size_t step_ = 0;
  long frame_in_step_ = 0;
};

constexpr int kEndWait = 0;

struct SteadyStretch {
  const char* walkthrough;
  int step;  // as the walkthrough numbers its steps, from 1; kEndWait: after the last
  long first_frame;
  long last_frame;
  const char* what;
};

// Frames counted from the start of the step.
const SteadyStretch kStretches[] = {
    {"road_00.json", 18, 20, 59, "level 1: the backhoe's bucket held, tipping the sand out"},
    {"road_03.json", 14, 10, 470,
     "level 4: the excavator's bucket held, lifting; the truck's bay trigger starts a sequence "
     "every step"},
    {"road_06.json", 3, 100, 600, "level 7: the water truck driving along the road"},
    {"road_11.json", 2, 380, 770, "level 12: the opening cinematic, between two shots"},
    {"road_10.json", kEndWait, 700, 1000, "level 11: the end cinematic"},
    {"house_3.json", 12, 10, 290, "house level 4: driving to the site"},
};

TEST(SteadyFrameAllocationTest, StretchesOfPlayedLevelsAllocateNothing) {
  engine::log().set_echo(nullptr);
  app::register_all_types();  // walkthrough paths are checked against the types
  app::AppOptions options;
  options.content_dir = ROADWORKS_SOURCE_DIR "/content";  // the store stays in memory
  for (const SteadyStretch& stretch : kStretches) {
    SCOPED_TRACE(std::string(stretch.walkthrough) + " step " +
                 (stretch.step == kEndWait ? "end" : std::to_string(stretch.step)) + ": " +
                 stretch.what);
    const app::Walkthrough walkthrough =
        app::read_walkthrough_file(options.content_dir / "walkthroughs" / stretch.walkthrough);
    ASSERT_LE(static_cast<std::size_t>(stretch.step), walkthrough.steps.size());
    const std::size_t step_index = stretch.step == kEndWait
                                       ? walkthrough.steps.size()
                                       : static_cast<std::size_t>(stretch.step - 1);
    auto world = app::make_app_world(options);
    app::Session session{*world};
    app::WalkthroughPlayer player(session);
    AllocationsPerFrame counter;
    world->set_frame_observer(&counter);
    const app::WalkthroughOutcome outcome =
        player.play(walkthrough, [&counter](const app::StepReport&) { counter.step_done(); });
    world->set_frame_observer(nullptr);
    ASSERT_TRUE(outcome.passed) << outcome.result << ": " << outcome.reason;

    long counted = 0;
    long allocations = 0;
    std::string where;
    for (const auto& frame : counter.frames()) {
      if (frame.step != step_index || frame.frame_in_step < stretch.first_frame ||
          frame.frame_in_step > stretch.last_frame) {
        continue;
      }
      ++counted;
      allocations += frame.allocations;
      if (frame.allocations > 0 && where.size() < 200) {
        where += " frame " + std::to_string(frame.frame_in_step) + ": " +
                 std::to_string(frame.allocations);
      }
    }
    EXPECT_EQ(counted, stretch.last_frame - stretch.first_frame + 1)
        << "the step ran fewer frames than the stretch covers";
    EXPECT_EQ(allocations, 0) << where;
  }
}

}  // namespace
