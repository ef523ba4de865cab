// The subtitle mixer's rules, on hand-built mixer nodes.
#include "presentation/subtitle_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/text.h"
#include "presentation/subtitle_data_playable.h"
#include "presentation_fixture.h"

namespace {

using engine::Color;
using engine::PlayableNode;
using engine::PlayState;

// One mixer input: the subtitle a clip carries, its weight and whether it is playing.
struct Input {
  const char* text;
  Color color;
  float weight;
  PlayState state = PlayState::playing;
};

// Builds by hand the node tree a timeline would supply. The mixer node takes over its input nodes,
// and they their data, so the returned value keeps nothing of the list except copies.
PlayableNode mixer_with(const std::vector<Input>& inputs) {
  PlayableNode mixer(std::make_unique<SubtitleMixer>());
  for (const auto& in : inputs) {
    auto data = std::make_unique<SubtitleDataPlayable>();
    data->text = in.text;
    data->color = in.color;
    PlayableNode node(std::move(data));
    node.set_play_state(in.state);
    mixer.add_input(std::move(node), in.weight);
  }
  return mixer;
}

class SubtitleMixerTest : public presentation_test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    object_ = &world().create_object("Subtitle");
    label_ = &object_->add_component<engine::Text>();
    // Stale text and a grey tint, so a test can tell a label the mixer cleared from one it never
    // touched.
    label_->set_text("left over");
    label_->set_color({0.2f, 0.2f, 0.2f, 1.0f});
  }

  // Runs a single mixer frame directly, without a director. The node must carry a SubtitleMixer,
  // while the bound object may be null.
  void mix(const PlayableNode& mixer, engine::Object* bound) {
    mixer.behaviour_as<SubtitleMixer>()->process_frame(mixer, bound);
  }

  engine::Object* object_ = nullptr;
  engine::Text* label_ = nullptr;
};

void expect_color(const Color& got, const Color& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

// An input counts once it is playing and its weight is past 0.5. It then adds (weight - 0.5) x 2 x
// its own alpha, and the last such input supplies text and tint. For 0.8 yellow and 0.6 half cyan
// that is 0.6 + 0.1 = 0.7, with the second clip's text.
TEST_F(SubtitleMixerTest, TextTintAndAlphaFollowTheWeightedInputs) {
  const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
  const Color half_cyan{0.0f, 1.0f, 1.0f, 0.5f};
  const Color clear_black{0.0f, 0.0f, 0.0f, 0.0f};
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    const char* text;
    Color color;
  } cases[] = {
      {"no inputs", {}, "", clear_black},
      {"inputs at weight 0", {{"One", yellow, 0.0f}, {"Two", half_cyan, 0.0f}}, "", clear_black},
      {"one clip at weight 1", {{"Dig", yellow, 1.0f}}, "Dig", yellow},
      {"0.7 and 0.3: first clip's text and tint, alpha 0.4 x its a",
       {{"First", half_cyan, 0.7f}, {"Second", yellow, 0.3f}},
       "First",
       {0.0f, 1.0f, 1.0f, 0.2f}},
      {"0.3 before 0.7: the heavier clip's text and tint wherever it stands",
       {{"Second", yellow, 0.3f}, {"First", half_cyan, 0.7f}},
       "First",
       {0.0f, 1.0f, 1.0f, 0.2f}},
      {"weight 0.75 with a = 1: alpha 0.5", {{"Dig", yellow, 0.75f}}, "Dig", {1, 1, 0, 0.5f}},
      {"weight 0.5 is still invisible", {{"Dig", yellow, 0.5f}}, "", clear_black},
      {"a paused input counts for nothing, even at weight 1",
       {{"Dig", yellow, 1.0f, PlayState::paused}},
       "",
       clear_black},
      {"a later input past 0.5 takes over; alphas add up",
       {{"First", yellow, 0.8f}, {"Second", half_cyan, 0.6f}},
       "Second",
       {0.0f, 1.0f, 1.0f, 0.3f * 2.0f + 0.1f * 1.0f}},
  };
  for (const auto& c : cases) {
    // The label is shared by all cases; without this reset, a case expecting empty text could pass
    // on what the case before it left.
    label_->set_text("left over");
    mix(mixer_with(c.inputs), object_);
    EXPECT_EQ(label_->text(), c.text) << c.what;
    expect_color(label_->color(), c.color, c.what);
  }
}

TEST_F(SubtitleMixerTest, InputsWithoutSubtitleDataAreSkipped) {
  PlayableNode mixer = mixer_with({{"Dig", {1, 1, 0, 1}, 1.0f}});
  // Both extra inputs have full weight, so if either were counted the text or the alpha of 1 would
  // change.
  mixer.add_input(PlayableNode(), 1.0f);                                   // an invalid node
  mixer.add_input(PlayableNode(std::make_unique<SubtitleMixer>()), 1.0f);  // some other behaviour
  mix(mixer, object_);
  EXPECT_EQ(label_->text(), "Dig");
  expect_color(label_->color(), {1, 1, 0, 1}, "only the subtitle clip counts");
}

TEST_F(SubtitleMixerTest, ABoundObjectThatIsNotATextLabelIsLeftAlone) {
  engine::Object& plain = world().create_object("Plain");
  const PlayableNode mixer = mixer_with({{"Dig", {1, 1, 0, 1}, 1.0f}});
  mix(mixer, &plain);
  // With nothing bound the mixer neither looks for another label nor reports an error, as the
  // untouched fixture label and the error count show.
  mix(mixer, nullptr);
  EXPECT_EQ(label_->text(), "left over");
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
