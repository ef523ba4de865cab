// Subtitles through a real timeline: a two-clip cross-fade read from
// timelines/crossfade.json, evaluated frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/media/timeline/playable_director.h"
#include "platform/media/timeline/timeline_service.h"
#include "platform/ui/text.h"
#include "presentation/subtitle_data.h"
#include "presentation_fixture.h"
#include "support/allocation_counter.h"

namespace {

using engine::Color;

class SubtitleTimelineTest : public presentation_test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    engine::Object& subtitle = world().create_object("Subtitle");
    label_ = &subtitle.add_component<engine::Text>();
    engine::Object& holder = world().create_object("Cinematic");
    // The holder stays inactive while the director is set up, so playback cannot begin before its
    // asset, bindings and wrap mode are in place. start() activates it.
    holder.set_active(false);
    director_ = &holder.add_component<engine::PlayableDirector>();
    set_field(*director_, "asset", "crossfade");
    // The binding is the object that holds the label, not the Text component.
    set_field(*director_, "bindings", engine::Value::List{engine::Ref<engine::Object>(&subtitle)});
  }

  void start(const std::string& wrap) {
    set_field(*director_, "wrapMode", wrap);
    director_->object().set_active(true);
  }

  engine::Text* label_ = nullptr;
  engine::PlayableDirector* director_ = nullptr;
};

// What the label should show at `t`, from the clip timings of crossfade.json:
// "Dig the trench" [0, 2.5) easing in 0.5 s and out 1 s, yellow; "Load the
// truck" [1.5, 4] easing in 1 s, cyan at alpha 0.8.
struct Expected {
  std::string text;
  Color color;
};
// Weights are floats on the mixer's inputs, so the model rounds them too.
Expected expected_at(double t) {
  // The clip's weight is the smallest of full weight, its ease-in and its ease-out. At t = 2.25
  // that is min(1, 4.5, 0.25) = 0.25, while the second clip stands at 0.75.
  const float a = static_cast<float>(t < 2.5 ? std::min({1.0, t / 0.5, (2.5 - t) / 1.0}) : 0.0);
  const float b = static_cast<float>(t >= 1.5 ? std::min(1.0, (t - 1.5) / 1.0) : 0.0);
  Expected e{"", {0, 0, 0, 0}};
  // Strictly more than half: at t = 2 both weights are exactly 0.5 and the text stays empty. The
  // second clip is tested last, so it would win if both passed.
  if (a > 0.5f) {
    e = {"Dig the trench", {1, 1, 0, 0}};
  }
  if (b > 0.5f) {
    e = {"Load the truck", {0, 1, 1, 0}};
  }
  // Raising a weight to at least 0.5 first makes a faint clip add nothing instead of a negative
  // amount. The factor 1.6 is 2 times the cyan clip's alpha of 0.8, so a weight of 0.75 gives 0.25
  // x 1.6 = 0.4.
  e.color.a = (std::max(a, 0.5f) - 0.5f) * 2.0f + (std::max(b, 0.5f) - 0.5f) * 1.6f;
  return e;
}

TEST_F(SubtitleTimelineTest, ACrossFadeSwitchesTextWhenTheIncomingClipPassesHalfWeight) {
  start("Hold");
  int frames = 0;
  // The frame limit ends the loop if the director's time stops advancing.
  while (director_->time() < 4.0 && frames < 400) {
    step(1);
    ++frames;
    // The model is fed the director's own time, so rounding in the frame steps cannot make the two
    // drift apart.
    const double t = director_->time();
    const Expected e = expected_at(t);
    // Fatal, so the first wrong frame ends the test instead of repeating the failure for the
    // frames after it.
    ASSERT_EQ(label_->text(), e.text) << "t=" << t;
    EXPECT_NEAR(label_->color().r, e.color.r, 1e-5f) << "t=" << t;
    EXPECT_NEAR(label_->color().g, e.color.g, 1e-5f) << "t=" << t;
    EXPECT_NEAR(label_->color().b, e.color.b, 1e-5f) << "t=" << t;
    EXPECT_NEAR(label_->color().a, e.color.a, 1e-4f) << "t=" << t;
  }
  EXPECT_EQ(frames, 241) << "time 0 on the first frame, then 1/60 s per frame";
  // Fixed points of the fade, independent of the model above.
  EXPECT_EQ(expected_at(1.0).color.a, 1.0f);
  EXPECT_EQ(expected_at(2.0).text, "") << "both clips at 0.5: nothing shows";
  EXPECT_NEAR(expected_at(2.25).color.a, 0.4f, 1e-6f);
  EXPECT_EQ(label_->text(), "Load the truck") << "holds the last frame";
  EXPECT_NEAR(label_->color().a, 0.8f, 1e-6f);
}

TEST_F(SubtitleTimelineTest, TheLabelKeepsTheLastFrameWhenTheTimelineStops) {
  start("None");
  run_for(1.0f);
  ASSERT_EQ(label_->text(), "Dig the trench");
  director_->Stop();
  // Had the timeline kept running, it would now be near 2 s, in the middle of the cross-fade, and
  // the text or alpha would have changed.
  run_for(1.0f);
  EXPECT_EQ(label_->text(), "Dig the trench");
  EXPECT_EQ(label_->color().a, 1.0f);
}

TEST_F(SubtitleTimelineTest, SteadyPlaybackAllocatesNothing) {
  start("Loop");
  // Runs a second of playback before counting, so that start-up allocations stay out of the
  // result.
  run_for(1.0f);
  testing_support::arm_allocation_counter();
  // Ten seconds, which takes the 4 s timeline past its end at least twice.
  step(600);  // through fades, text changes and wrap-arounds
  EXPECT_EQ(testing_support::disarm_allocation_counter(), 0);
}

TEST_F(SubtitleTimelineTest, ClipsGetTheDefaultsWhereTheFileSetsNone) {
  auto& timelines = world().service<engine::TimelineService>();
  ASSERT_TRUE(timelines.add_from_text("plain", R"({"tracks": [{"type": "SubtitleTrack",
      "clips": [{"type": "SubtitleData", "start": 0, "duration": 1}]}]})"));
  // The cast gives null if the track built some other clip type. The pointer is borrowed from the
  // loaded timeline and is not to be freed here.
  const auto* clip = dynamic_cast<const SubtitleData*>(
      timelines.load("plain")->tracks.at(0)->clips.at(0).asset.get());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->subtitleData.text, "A Subtitle");
  EXPECT_EQ(clip->subtitleData.color, (Color{1, 1, 1, 1}));
  // An exact match, so a clip that claimed a further capability would fail as well.
  EXPECT_EQ(clip->capabilities(), engine::kClipBlending | engine::kClipExtrapolation);
}

TEST_F(SubtitleTimelineTest, ASubtitleTrackTakesSubtitleClipsOnlyAndChecksTheirFields) {
  auto& timelines = world().service<engine::TimelineService>();
  EXPECT_FALSE(timelines.add_from_text("wrong", R"({"tracks": [{"name": "Subs",
      "type": "SubtitleTrack", "clips": [{"type": "ActivationClip", "start": 0, "duration": 1}]}]})"));
  EXPECT_TRUE(
      logged("timeline wrong: tracks[0] \"Subs\": clips[0]: type: a SubtitleTrack does "
             "not take ActivationClip clips"));
  // The clip type is accepted this time, but the colour is a string; the message then names the
  // field as well as the track and clip.
  EXPECT_FALSE(timelines.add_from_text("colour", R"({"tracks": [{"name": "Subs",
      "type": "SubtitleTrack", "clips": [{"type": "SubtitleData", "start": 0, "duration": 1,
      "subtitleData": {"text": "Hi", "color": "yellow"}}]}]})"));
  EXPECT_TRUE(
      logged("timeline colour: tracks[0] \"Subs\": clips[0]: "
             "SubtitleData.subtitleData.color: expects a colour [r, g, b, a]"));
}

}  // namespace
