// A track type defined outside the engine, through the same registration the
// built-in tracks use: its clip fields come from the file, its mixer gets one
// input per clip with weights and play states, inside the error boundary.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/timeline/timeline_types.h"
#include "timeline_fixture.h"

namespace {

// Serves both as the data a clip holds and as the behaviour its node runs, so creating a node is a
// plain copy.
struct ProbeBehaviour : engine::PlayableBehaviour {
  int level = 0;
  std::string note;
};

class ProbeClip : public engine::ClipAsset {
 public:
  // Gives each node its own copy of the data, so nothing done to a running node can alter the clip
  // asset.
  engine::PlayableNode create_node() const override {
    return engine::PlayableNode(std::make_unique<ProbeBehaviour>(data));
  }
  // Declares that clips may blend; ease times on a clip type that does not blend are refused by
  // the reader.
  std::uint8_t capabilities() const override { return engine::kClipBlending; }
  ProbeBehaviour data;
};

/// What the mixer saw on the last frame it ran.
struct Seen {
  int frames = 0;
  engine::Object* bound = nullptr;
  std::vector<float> weights;
  std::vector<bool> playing;
  std::vector<int> levels;
  bool throw_next = false;
};
// The mixer is created by the track, out of the test's reach, so what it saw is passed back
// through this shared object.
Seen seen;

class ProbeMixer : public engine::MixerBehaviour {
 public:
  void process_frame(const engine::PlayableNode& mixer, engine::Object* bound) override {
    // The count goes up before anything can throw, so a failing frame is counted too. The lists
    // are cleared first and therefore describe one frame only.
    ++seen.frames;
    seen.bound = bound;
    seen.weights.clear();
    seen.playing.clear();
    seen.levels.clear();
    for (std::size_t i = 0; i < mixer.input_count(); ++i) {
      seen.weights.push_back(mixer.input_weight(i));
      seen.playing.push_back(mixer.input(i).playing());
      seen.levels.push_back(mixer.input(i).behaviour_as<ProbeBehaviour>()->level);
    }
    if (seen.throw_next) {
      // Cleared before the throw, so just one frame fails and the next runs normally.
      seen.throw_next = false;
      throw std::runtime_error("probe mixer gave up");
    }
  }
};

class ProbeTrack : public engine::TrackAsset {
 public:
  engine::PlayableNode create_mixer(std::size_t input_count) const override {
    engine::PlayableNode mixer(std::make_unique<ProbeMixer>());
    // Without this the mixer would have no slots for the clip nodes; the count passed in is the
    // number of clips.
    mixer.set_input_count(input_count);
    return mixer;
  }
};

class TimelineCustomTrackTest : public media_test::TimelineTest {
 protected:
  void SetUp() override {
    static std::once_flag once;
    // SetUp runs for each test, but the type registry outlives them, so the types are registered
    // once per process. The dot in "detail.note" stands for nesting: the value is read from a
    // "detail" object in the clip.
    std::call_once(once, [] {
      engine::timeline_types()
          .clip<ProbeClip>("ProbeClip")
          .field("level", [](ProbeClip& c) -> int& { return c.data.level; })
          .field("detail.note", [](ProbeClip& c) -> std::string& { return c.data.note; });
      engine::timeline_types().track<ProbeTrack>("ProbeTrack").accepts("ProbeClip");
    });
    // Drops what an earlier test left behind, including a pending throw_next.
    seen = Seen();
    TimelineTest::SetUp();
  }
};

TEST_F(TimelineCustomTrackTest, ClipFieldsAndNestedGroupsAreReadFromTheFile) {
  const auto asset = timelines().load("probe");
  ASSERT_NE(asset, nullptr);
  const auto& clips = asset->tracks.at(0)->clips;
  const auto& first = dynamic_cast<const ProbeClip&>(*clips.at(0).asset);
  EXPECT_EQ(first.data.level, 3);
  EXPECT_EQ(first.data.note, "first");
  EXPECT_EQ(dynamic_cast<const ProbeClip&>(*clips.at(1).asset).data.level, 0) << "default kept";
}

TEST_F(TimelineCustomTrackTest, TheMixerSeesOneInputPerClipWithWeightsAndPlayStates) {
  engine::Object& target = world().create_object("Target");
  auto& d = director("probe", {&target});
  step(1);
  ASSERT_EQ(seen.frames, 1);
  EXPECT_EQ(seen.bound, &target);
  EXPECT_EQ(seen.levels, (std::vector<int>{3, 0})) << "each node carries a copy of its clip";
  EXPECT_EQ(seen.weights, (std::vector<float>{1.0f, 0.0f}));
  EXPECT_EQ(seen.playing, (std::vector<bool>{true, false})) << "a clip not yet begun is paused";

  // Moves to 0.75 s and steps with no elapsed time, so the mixer is evaluated at exactly that
  // point.
  d.set_time(0.75);
  step(1, 0.0f);
  EXPECT_NEAR(seen.weights[0], 0.5f, 1e-6f) << "half way through the ease-out";

  d.Pause();
  const int frames = seen.frames;
  step(30);
  EXPECT_EQ(seen.frames, frames) << "a paused timeline is not evaluated";
}

TEST_F(TimelineCustomTrackTest, AThrowingMixerIsReportedAndTheNextFrameRunsIt) {
  seen.throw_next = true;
  director("probe", {});
  step(1);
  EXPECT_TRUE(logged("PlayableDirector on /Director"));
  EXPECT_TRUE(logged("timeline track Probe"));
  EXPECT_TRUE(logged("probe mixer gave up"));
  step(1);
  // The throwing frame and the one after it make two, so the failure did not stop the timeline.
  EXPECT_EQ(seen.frames, 2);
  EXPECT_EQ(seen.bound, nullptr) << "an unbound track gets no object";
}

TEST_F(TimelineCustomTrackTest, WrongFieldValuesNameTheClipTypeAndField) {
  // One clip carries two faults, and both must be logged: text where "level" needs an integer, and
  // an unknown "tone" inside the nested group, reported by its dotted name.
  EXPECT_FALSE(timelines().add_from_text("bad", R"({"tracks": [{"name": "P", "type": "ProbeTrack",
      "clips": [{"type": "ProbeClip", "start": 0, "duration": 1, "level": "high",
                 "detail": {"tone": 1}}]}]})"));
  EXPECT_TRUE(
      logged("timeline bad: tracks[0] \"P\": clips[0]: ProbeClip.level: expects an integer"));
  EXPECT_TRUE(
      logged("timeline bad: tracks[0] \"P\": clips[0]: ProbeClip: unknown field \"detail.tone\""));
  // Here the group itself is a string, so the message names "detail" rather than a field within
  // it.
  EXPECT_FALSE(timelines().add_from_text("flat", R"({"tracks": [{"name": "P", "type": "ProbeTrack",
      "clips": [{"type": "ProbeClip", "start": 0, "duration": 1, "detail": "loud"}]}]})"));
  EXPECT_TRUE(
      logged("timeline flat: tracks[0] \"P\": clips[0]: ProbeClip.detail: expects an object"));
}

}  // namespace
