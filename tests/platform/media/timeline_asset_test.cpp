// Timeline files are checked whole; every problem is one line naming the
// file, track, clip or marker and field, and a broken file builds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/timeline/activation_track.h"
#include "platform/media/timeline/timeline_reader.h"
#include "platform/media/timeline/transform_track.h"
#include "timeline_fixture.h"

namespace {

class TimelineAssetTest : public media_test::TimelineTest {
 protected:
  // Reads text as a timeline named "Intro" and returns the problem lines. The path passed in is
  // what those lines begin with. It also checks the reader's rule on each call: there is no asset
  // exactly when there is at least one problem.
  std::vector<std::string> problems_of(const std::string& text) {
    std::vector<std::string> problems;
    auto asset = engine::read_timeline_text(text, "Intro", "timelines/Intro.json", problems);
    EXPECT_EQ(asset == nullptr, !problems.empty()) << text;
    return problems;
  }
};

// Wraps clip JSON in a file with a single track called "Main", so a lone clip is reported under
// tracks[0] "Main": clips[0]. The clips text is spliced in as it stands, and several clips need
// commas between them.
std::string track(const std::string& type, const std::string& clips) {
  return R"({"tracks": [{"name": "Main", "type": ")" + type + R"(", "clips": [)" + clips + "]}]}";
}

TEST_F(TimelineAssetTest, ASoundFileBuildsEveryTrackClipAndMarker) {
  const auto asset = timelines().load("props");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->duration, 4.0);
  ASSERT_EQ(asset->tracks.size(), 2u);
  EXPECT_EQ(asset->tracks[0]->name, "Door");
  // The cast shows that the type name in the file selected the concrete track class.
  EXPECT_NE(dynamic_cast<const engine::ActivationTrack*>(asset->tracks[0].get()), nullptr);
  const auto& clip = asset->tracks[1]->clips.at(0);
  EXPECT_EQ(clip.post, engine::Extrapolation::hold);
  const auto* transform = dynamic_cast<const engine::TransformClip*>(clip.asset.get());
  ASSERT_NE(transform, nullptr);
  ASSERT_EQ(transform->keys.size(), 2u);
  EXPECT_EQ(transform->keys[1].position, engine::Vec3(10.0f, 0.0f, 0.0f));
  // Compares pointers, not contents: a second load must return the same asset.
  EXPECT_EQ(timelines().load("props"), asset) << "read once, then kept";

  // The markers are written with time 2 before time 1, and no duration is given. Sorting puts
  // "Play" first, and the later marker sets the length to 2 s.
  ASSERT_TRUE(timelines().add_from_text("Cues", R"({"tracks": [{"type": "SignalTrack", "markers": [
      {"time": 2, "component": "AudioSource", "handler": "Stop"},
      {"time": 1, "component": "Animator", "handler": "Play", "argument": "Dig"}]}]})"));
  const auto& markers = timelines().load("Cues")->tracks.at(0)->markers;
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].handler, "Play") << "markers are kept in time order";
  // The argument is a variant; std::get would throw if the reader had stored another type than the
  // string the handler takes.
  EXPECT_EQ(std::get<std::string>(markers[0].argument), "Dig");
  EXPECT_EQ(timelines().load("Cues")->duration, 2.0) << "lasts until its last marker";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TimelineAssetTest, WithoutADurationATimelineLastsUntilItsLastClip) {
  std::vector<std::string> problems;
  auto asset = engine::read_timeline_text(
      track("ActivationTrack", R"({"type": "ActivationClip", "start": 2, "duration": 1.5})"), "x",
      "x.json", problems);
  ASSERT_NE(asset, nullptr);
  // The clip starts at 2 and lasts 1.5, so the timeline ends at 3.5.
  EXPECT_EQ(asset->duration, 3.5);
}

TEST_F(TimelineAssetTest, EachProblemIsOneLineNamingWhereItIs) {
  // A valid clip body without its braces. Cases add one more field after it, so that the added
  // field is the only thing wrong.
  const std::string act = R"("type": "ActivationClip", "start": 0, "duration": 1)";
  // Pairs a file text with the start of the first problem line expected for it. The cases go from
  // the file as a whole down to tracks, clips, keys and markers. Limits are crossed by a small
  // step: easeIn 1.5 plus easeOut 1 gives 2.5 in a clip of 2 s, and a marker sits at 2.5 s in a
  // timeline of 2 s.
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {"{\"tracks\": [", "timelines/Intro.json: not valid JSON"},
      {"[]", "timelines/Intro.json: expects an object with \"tracks\""},
      {R"({"duration": -1, "tracks": []})", "timelines/Intro.json: duration: must not be negative"},
      {R"({"tracks": [], "length": 3})", "timelines/Intro.json: unknown field \"length\""},
      {R"({"tracks": [{"name": "Main", "type": "WarpTrack"}]})",
       "timelines/Intro.json: tracks[0] \"Main\": type: unknown track type \"WarpTrack\""},
      {track("ActivationTrack", R"({"type": "TransformClip", "start": 0, "duration": 1})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: type: a ActivationTrack does not "
       "take TransformClip clips"},
      {track("ActivationTrack", R"({"type": "ActivationClip", "duration": 1})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: start: missing (seconds)"},
      {track("ActivationTrack", R"({"type": "ActivationClip", "start": 0, "duration": 0})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: duration: must be more than 0"},
      {track("ActivationTrack", "{" + act + R"(, "easeIn": 0.5})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: easeIn/easeOut: ActivationClip "
       "clips do not blend"},
      {track("ActivationTrack", "{" + act + R"(, "postExtrapolation": "Hold"})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: postExtrapolation: this clip type "
       "does not extrapolate"},
      {track("ActivationTrack", "{" + act + R"(, "colour": 1})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: ActivationClip: unknown field "
       "\"colour\""},
      {track("TransformTrack",
             R"({"type": "TransformClip", "start": 0, "duration": 2, "easeIn": 1.5, "easeOut": 1,
                 "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}]})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: easeIn + easeOut: longer than the "
       "clip's duration"},
      {track("TransformTrack",
             R"({"type": "TransformClip", "start": 0, "duration": 2,
                 "keys": [{"time": 1, "position": [0, 0], "rotation": [0, 0, 0]}]})"),
       "timelines/Intro.json: tracks[0] \"Main\": clips[0]: TransformClip.keys: key 0: expects "
       "a vector [x, y, z]"},
      {R"({"duration": 2, "tracks": [{"name": "Cues", "type": "SignalTrack",
           "markers": [{"time": 2.5, "component": "AudioSource", "handler": "Stop"}]}]})",
       "timelines/Intro.json: tracks[0] \"Cues\": markers[0]: time: after the end of the "
       "timeline (2 s)"},
      {R"({"tracks": [{"name": "Cues", "type": "SignalTrack",
           "markers": [{"time": 1, "component": "NoSuchThing", "handler": "Go"}]}]})",
       "timelines/Intro.json: tracks[0] \"Cues\": markers[0]: component: unknown component type "
       "\"NoSuchThing\""},
      {R"({"tracks": [{"name": "Cues", "type": "SignalTrack",
           "markers": [{"time": 1, "component": "Animator", "handler": "Dance"}]}]})",
       "timelines/Intro.json: tracks[0] \"Cues\": markers[0]: handler: Animator has no handler "
       "\"Dance\""},
      {R"({"tracks": [{"name": "Cues", "type": "SignalTrack",
           "markers": [{"time": 1, "component": "Animator", "handler": "Play", "argument": 3}]}]})",
       "timelines/Intro.json: tracks[0] \"Cues\": markers[0]: argument: Animator.Play takes a "
       "string"},
      {R"({"tracks": [{"name": "Cues", "type": "SignalTrack",
           "markers": [{"time": 1, "component": "AudioSource", "handler": "Play", "argument": 3}]}]})",
       "timelines/Intro.json: tracks[0] \"Cues\": markers[0]: argument: AudioSource.Play takes "
       "no argument"},
  };
  for (const auto& c : cases) {
    const auto problems = problems_of(c.text);
    ASSERT_FALSE(problems.empty()) << c.text;
    // Compares only as many characters as the expected line has, so detail that follows, such as
    // what the JSON parser adds, may differ. Further problems of the same text are not compared.
    EXPECT_EQ(problems[0].substr(0, c.line.size()), c.line) << problems[0];
  }
}

TEST_F(TimelineAssetTest, EveryProblemOfAFileIsReportedAtOnce) {
  // The faults sit in different tracks, a negative start in "A" and an unknown type in "B". The
  // reader has to go on after the first one and report them in file order.
  const auto problems = problems_of(R"({"tracks": [
      {"name": "A", "type": "ActivationTrack", "clips": [{"type": "ActivationClip", "start": -1,
                                                         "duration": 1}]},
      {"name": "B", "type": "Nope"}]})");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("tracks[0] \"A\": clips[0]: start: must not be negative"),
            std::string::npos);
  EXPECT_NE(problems[1].find("tracks[1] \"B\": type: unknown track type"), std::string::npos);
}

TEST_F(TimelineAssetTest, ABrokenReplacementKeepsTheAssetThatWasThere) {
  ASSERT_TRUE(timelines().add_from_text(
      "Cut", track("ActivationTrack", R"({"type": "ActivationClip", "start": 0, "duration": 1})")));
  const auto before = timelines().load("Cut");
  // The text "{" fails to parse under a name already in use. The add must return false and leave
  // the earlier asset loadable, which the pointer comparison confirms.
  EXPECT_FALSE(timelines().add_from_text("Cut", "{"));
  EXPECT_EQ(timelines().load("Cut"), before);
  EXPECT_TRUE(logged("timeline Cut: not valid JSON"));
}

TEST_F(TimelineAssetTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // Refusal goes by the text of the name, not by where the path would end up: "a/../props" would
  // come out at "props", a timeline that loads, and is still refused. The list also has an empty
  // name, an absolute path, a leading parent step, an empty segment and a backslash.
  for (const char* name : {"", "/etc/passwd", "../props", "a/../props", "a//b", "a\\b"}) {
    EXPECT_EQ(timelines().load(name), nullptr) << name;
  }
  // One error for each of the six names, so a refusal is neither silent nor logged twice.
  EXPECT_EQ(errors(), 6u);
}

}  // namespace
