/*
 * Checks an effect that reveals a label's text one character at a time, and the UTF-8 length
 * function that tells where a character ends. The fixture builds a label and its typist on one
 * object, then the tests advance the world's clock and compare the label with the text due at that
 * moment. Whether typing has ended is read from the count of running "PlayText" sequences, since a
 * finished label looks the same during the last wait and after it.
 */
#include "presentation/type_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sequence/scheduler.h"
#include "platform/ui/text.h"
#include "presentation/utf8_characters.h"
#include "presentation_fixture.h"

namespace {

class TypeWriterTest : public presentation_test::PresentationTest {
 protected:
  /// An object whose label reads `story`, typed at `seconds` per character.
  TypeWriter& writer(const std::string& story, double seconds) {
    // The object stays inactive while it is built, because activation starts the typing: the text
    // and the interval must be in place by then.
    engine::Object& object = world().create_object("Caption");
    object.set_active(false);
    label_ = &object.add_component<engine::Text>();
    label_->set_text(story);
    auto& w = object.add_component<TypeWriter>();
    set_field(w, "time", seconds);
    object.set_active(true);
    return w;
  }

  std::size_t typing(const TypeWriter& w) {
    return world().sequences().running_count(w, "PlayText");
  }

  engine::Text* label_ = nullptr;
};

// Three characters cost three waits: "D" at 0 s, "Di" at 0.5 s, "Dig" at 1.0 s, and the sequence
// ends at 1.5 s.
TEST_F(TypeWriterTest, RevealsOneCharacterPerIntervalAndEndsAfterTheLastWait) {
  auto& w = writer("Dig", 0.5);
  EXPECT_EQ(label_->text(), "D") << "the first character at once";
  run_for(0.5f);
  EXPECT_EQ(label_->text(), "Di");
  run_for(0.5f);
  EXPECT_EQ(label_->text(), "Dig");
  EXPECT_EQ(typing(w), 1u) << "still waiting after the last character";
  run_for(0.5f);
  EXPECT_EQ(typing(w), 0u);
  EXPECT_EQ(label_->text(), "Dig");
}

TEST_F(TypeWriterTest, AnEmptyLabelEndsAtOnceAndStaysEmpty) {
  auto& w = writer("", 0.5);
  EXPECT_EQ(typing(w), 0u);
  run_for(1.0f);
  EXPECT_EQ(label_->text(), "");
  EXPECT_EQ(errors(), 0u);
}

// The next character is appended to whatever the label holds, so "Now: " gains the "g" and the
// typed "Di" is not put back.
TEST_F(TypeWriterTest, TextWrittenByOthersMidTypingKeepsTheRemainingCharacters) {
  writer("Dig", 0.5);
  run_for(0.5f);
  ASSERT_EQ(label_->text(), "Di");
  label_->set_text("Now: ");
  run_for(0.5f);
  EXPECT_EQ(label_->text(), "Now: g");
}

TEST_F(TypeWriterTest, ACharacterOutsideTheBasicPlaneAppearsWholeAndTakesTwoIntervals) {
  // U+1F69C (tractor, 4 bytes, two 16-bit units), U+00E9 (2 bytes), U+6F22 (3 bytes).
  const std::string tractor = "\xF0\x9F\x9A\x9C";
  const std::string story = "A" + tractor + "\xC3\xA9\xE6\xBC\xA2";
  auto& w = writer(story, 1.0);
  const std::string each_second[] = {
      "A",
      "A" + tractor,
      "A" + tractor,  // its second unit: the same text, one more interval
      "A" + tractor + "\xC3\xA9",
      story,
  };
  // Each entry is compared before its second passes, so entry i is the text at i seconds and five
  // seconds have gone by after the loop.
  for (const std::string& expected : each_second) {
    EXPECT_EQ(label_->text(), expected);
    run_for(1.0f);
  }
  EXPECT_EQ(typing(w), 0u) << "ended after the last character's interval";
}

TEST_F(TypeWriterTest, ItRunsOncePerComponentAndHoldsAtTimeScaleZero) {
  auto& w = writer("Road", 0.5);
  // At normal speed the next two seconds would cover four intervals and finish the word.
  world().time().set_time_scale(0.0f);
  run_for(2.0f);
  EXPECT_EQ(label_->text(), "R");
  world().time().set_time_scale(1.0f);
  run_for(0.5f);
  EXPECT_EQ(label_->text(), "Ro");
  w.object().set_active(false);
  w.object().set_active(true);
  run_for(2.0f);
  EXPECT_EQ(label_->text(), "Ro") << "deactivation ended it; re-activation does not restart it";
  EXPECT_EQ(typing(w), 0u);
}

TEST_F(TypeWriterTest, WithoutALabelOnItsObjectItReportsAndDoesNothing) {
  engine::Object& object = world().create_object("Bare");
  object.add_component<TypeWriter>();
  // The report comes while the component is being added, before a frame has run.
  EXPECT_TRUE(logged("TypeWriter needs a Text on its own object"));
  step(2);
}

// A malformed sequence counts as one byte, so a caller that advances by the result still moves
// forward.
TEST(Utf8Characters, AWholeCodePointOrOneStrayByte) {
  struct Case {
    const char* text;
    std::size_t length;
  } cases[] = {
      {"a", 1},
      {"\xC3\xA9", 2},
      {"\xE6\xBC\xA2", 3},
      {"\xF0\x9F\x9A\x9C", 4},
      {"\xF0\x9F\x9A", 1},      // cut short
      {"\x80", 1},              // a continuation byte on its own
      {"\xC0\xAF", 1},          // overlong
      {"\xED\xA0\x80", 1},      // a UTF-16 surrogate half
      {"\xF4\x90\x80\x80", 1},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presentation::utf8_character_length(c.text, 0), c.length) << c.text;
  }
  // An offset at the end of the text gives 0, which no character in the table does.
  EXPECT_EQ(presentation::utf8_character_length("a", 1), 0u);
}

}  // namespace
