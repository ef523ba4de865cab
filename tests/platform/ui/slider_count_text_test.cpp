/*
 * Sets a slider's range and value, steps a frame and reads the text that a SliderCountText writes
 * to a label. The slider and label are linked to it through registered fields, as are the format
 * and step size. The count is made when a frame runs, so each change needs a step() before the
 * text is read.
 */
#include "platform/setup/slider_count_text.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;

class SliderCountTextTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Object& bar = world().create_object("Bar");
    slider_ = &bar.add_component<engine::Slider>();
    label_ = &world().create_object("Count").add_component<engine::Text>();
    count_ = &bar.add_component<engine::SliderCountText>();
    // The typed reference is wrapped in a reference to Component, the form in which the field
    // takes it.
    set_field(*count_, "slider", Ref<engine::Component>(Ref<engine::Slider>(slider_)));
    set_field(*count_, "label", Ref<engine::Component>(Ref<engine::Text>(label_)));
  }

  engine::Slider* slider_ = nullptr;
  engine::Text* label_ = nullptr;
  engine::SliderCountText* count_ = nullptr;
};

TEST_F(SliderCountTextTest, CountsWholeStepsFromTheLowestValue) {
  struct Case {
    float min, max, value, step;
    const char* format;
    const char* words;
  };
  // The first number is (value - min) / step and the second (max - min) / step. With value 7 and
  // step 2 the first is 3.5, shown as 4; with min 10, value 35 and max 60 the text is 25 of 50.
  const Case cases[] = {
      {0, 26, 0, 2, "Slabs {} of {}", "Slabs 0 of 13"},
      {0, 26, 8, 2, "Slabs {} of {}", "Slabs 4 of 13"},
      {0, 26, 26, 2, "Slabs {} of {}", "Slabs 13 of 13"},
      {0, 26, 7, 2, "Slabs {} of {}", "Slabs 4 of 13"},          // half way through a slab rounds
      {10, 60, 35, 1, "{} of {}", "25 of 50"},                   // counted from the lowest value
      {0, 3, 1, 0, "Checkpoint {} of {}", "Checkpoint 1 of 3"},  // no step: units
      {0, 5, 2, 1, "Done", "Done"},                              // no numbers asked for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    set_field(*count_, "format", c.format);
    set_field(*count_, "step", c.step);
    // The range goes in before the value because rows share one slider: the fifth row's 35 lies
    // outside the 0 to 26 left by the fourth.
    slider_->set_min_value(c.min);
    slider_->set_max_value(c.max);
    slider_->set_value(c.value);
    step();
    EXPECT_EQ(label_->text(), c.words);
  }
}

TEST_F(SliderCountTextTest, AHiddenLabelIsLeftAsItIs) {
  label_->set_text("before");
  label_->object().set_active(false);
  slider_->set_max_value(10);
  slider_->set_value(3);
  step();
  EXPECT_EQ(label_->text(), "before");
  label_->object().set_active(true);
  // The slider has not moved since the label was hidden, yet one frame after it is shown the text
  // must catch up. Format and step keep their defaults here.
  step();
  EXPECT_EQ(label_->text(), "3 of 10");
}

}  // namespace
