/*
 * Checks that a Slider keeps its value inside its bounds, rounds it when whole numbers are on, and
 * tells listeners only about real changes. The fixture's listener collects each reported value in
 * changes_, which tests clear after preparing a slider so that only the action under test is
 * counted. The same rules are checked through setters and registered fields. Fields set before
 * creation follow a different rule: they settle together and silently.
 */
#include "platform/ui/slider.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using engine::Slider;

class SliderTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    slider_ = &world().create_object("Slider").add_component<Slider>();
    slider_->on_value_changed.add_listener([this](float v) { changes_.push_back(v); });
  }

  // Does not reset the value: it carries over from the previous case, adjusted to the new
  // settings. Changes reported while the settings are applied are dropped at the end.
  void configure(float min, float max, bool whole) {
    slider_->set_whole_numbers(whole);
    slider_->set_min_value(min);
    slider_->set_max_value(max);
    changes_.clear();
  }

  Slider* slider_ = nullptr;
  std::vector<float> changes_;
};

struct ClampCase {
  const char* name;
  float min;
  float max;
  bool whole;
  float input;
  float expected;
};

// Rounding comes before clamping: 10.6 rounds to 11 and is cut to 10. With bounds 0.5 and 2.5,
// rounding 2.5 gives 3, which is too high, and the bound itself is not whole, so the result is 2,
// the largest whole number in range. Swapped bounds 10 and 0 act as 0 to 10.
const std::vector<ClampCase> kClampCases = {
    {"inside", 0.0f, 10.0f, false, 4.25f, 4.25f},
    {"below min", 2.0f, 10.0f, false, -3.0f, 2.0f},
    {"above max", 2.0f, 10.0f, false, 12.5f, 10.0f},
    {"negative range", -5.0f, -1.0f, false, 0.0f, -1.0f},
    {"whole rounds down", 0.0f, 10.0f, true, 3.4f, 3.0f},
    {"whole rounds up", 0.0f, 10.0f, true, 3.6f, 4.0f},
    {"whole rounds half away from zero", 0.0f, 10.0f, true, 2.5f, 3.0f},
    {"whole then clamped", 0.0f, 10.0f, true, 10.6f, 10.0f},
    {"whole inside fractional bounds", 0.5f, 2.5f, true, 2.5f, 2.0f},
    {"bounds swapped", 10.0f, 0.0f, false, 12.0f, 10.0f},
};

TEST_F(SliderTest, EverySetIsClampedAndRoundedWhetherFromCodeOrFieldWrites) {
  for (const ClampCase& c : kClampCases) {
    SCOPED_TRACE(c.name);
    configure(c.min, c.max, c.whole);
    slider_->set_value(c.input);
    EXPECT_FLOAT_EQ(slider_->value(), c.expected) << "set_value";

    configure(c.min, c.max, c.whole);
    set_field(*slider_, "value", c.input);
    EXPECT_FLOAT_EQ(slider_->value(), c.expected) << "registered field";
    const engine::Value stored = get_field(*slider_, "value");
    // The field holds a double although the slider works in float, so it is read as double and
    // narrowed for the comparison. get_if gives null for another type, hence the check before it
    // is used.
    const auto* read = stored.get_if<double>();
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(*read), c.expected) << "the field reads the stored value";
  }
}

TEST_F(SliderTest, ChangingTheBoundsOrWholeNumbersReclampsTheValue) {
  struct Case {
    const char* name;
    void (*change)(Slider&);
    float expected;
  };
  // Each case starts from 6.75 in the range 0 to 10. A minimum of 8 pushes it up to 8, a maximum
  // of 5 pulls it down to 5, and whole numbers round it to 7.
  const std::vector<Case> cases = {
      {"min raised above value", [](Slider& s) { s.set_min_value(8.0f); }, 8.0f},
      {"max lowered below value", [](Slider& s) { s.set_max_value(5.0f); }, 5.0f},
      {"whole numbers turned on", [](Slider& s) { s.set_whole_numbers(true); }, 7.0f},
      {"min field written", [](Slider& s) { set_field(s, "minValue", 9.0f); }, 9.0f},
      {"max field written", [](Slider& s) { set_field(s, "maxValue", 2.0f); }, 2.0f},
      {"whole numbers field written", [](Slider& s) { set_field(s, "wholeNumbers", true); }, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure(0.0f, 10.0f, false);
    slider_->set_value(6.75f);
    // Drops the report of 6.75 itself, so the list compared below holds only what the change
    // caused.
    changes_.clear();
    c.change(*slider_);
    EXPECT_FLOAT_EQ(slider_->value(), c.expected);
    EXPECT_EQ(changes_, std::vector<float>{c.expected}) << "listeners hear the new value once";
  }
}

TEST_F(SliderTest, ValueChangedFiresOnlyWhenTheValueReallyChanges) {
  configure(0.0f, 10.0f, false);
  slider_->set_value(3.0f);
  slider_->set_value(3.0f);
  slider_->set_value(50.0f);
  slider_->set_value(60.0f);      // clamps to the same 10
  slider_->set_max_value(20.0f);  // 10 still fits
  // Listeners get the stored value, not the requested one: setting 50 is reported as 10.
  EXPECT_EQ(changes_, (std::vector<float>{3.0f, 10.0f}));
}

TEST_F(SliderTest, SceneFieldsInAnyOrderAreSettledWhenTheSliderIsCreated) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, engine::Value>> fields;
    float expected;
  };
  // Clamping each write as it arrives would make the result depend on order: a 7 written before
  // maxValue 10 could be cut by whatever maximum held at that moment. The bounds and rounding
  // apply to the finished set instead, so 4.6 with whole numbers on becomes 5.
  const std::vector<Case> cases = {
      {"value before its bounds", {{"value", 7.0}, {"minValue", 2.0}, {"maxValue", 10.0}}, 7.0f},
      {"value above max", {{"minValue", 2.0}, {"maxValue", 10.0}, {"value", 20.0}}, 10.0f},
      {"value below min, bounds last",
       {{"value", -4.0}, {"maxValue", 10.0}, {"minValue", 1.0}},
       1.0f},
      {"whole numbers", {{"value", 4.6}, {"maxValue", 10.0}, {"wholeNumbers", true}}, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object& panel = world().create_object(c.name);
    panel.set_active(false);  // as during a scene load: built, fields set, not yet created
    Slider& slider = panel.add_component<Slider>();
    std::vector<float> heard;
    // Attached before the fields are written, so a report made while they settle would be caught.
    slider.on_value_changed.add_listener([&](float v) { heard.push_back(v); });
    for (const auto& [field, value] : c.fields) {
      set_field(slider, field, value);
    }
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << "reads settled even before creation";
    panel.set_active(true);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    EXPECT_FLOAT_EQ(static_cast<float>(*get_field(slider, "value").get_if<double>()), c.expected);
    EXPECT_TRUE(heard.empty()) << "settling scene data is not a change";

    // From here on the slider is active, and a write is clamped and reported at once instead of
    // being held until the other fields are in.
    set_field(slider, "value", -1000.0);
    EXPECT_FLOAT_EQ(slider.value(), slider.min_value()) << "writes after creation clamp at once";
    set_field(slider, "value", 1000.0);
    EXPECT_FLOAT_EQ(slider.value(), slider.max_value());
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), slider.max_value()) << "and are heard by listeners";
  }
}

TEST_F(SliderTest, NonFiniteNumbersAreRefusedWithAnErrorAndChangeNothing) {
  configure(0.0f, 10.0f, false);
  slider_->set_value(4.0f);
  changes_.clear();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each of the four writes must log one error of its own. The bounds refuse infinity as well as
  // NaN, so the range always stays finite.
  slider_->set_value(nan);
  slider_->set_min_value(-inf);
  slider_->set_max_value(inf);
  set_field(*slider_, "value", static_cast<double>(nan));
  EXPECT_EQ(errors(), 4u);
  EXPECT_TRUE(logged("Slider on /Slider: value nan is not a finite number"));
  EXPECT_TRUE(logged("Slider on /Slider: maxValue inf is not a finite number"));
  EXPECT_FLOAT_EQ(slider_->value(), 4.0f);
  EXPECT_FLOAT_EQ(slider_->min_value(), 0.0f);
  EXPECT_FLOAT_EQ(slider_->max_value(), 10.0f);
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
