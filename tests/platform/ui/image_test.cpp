/*
 * Checks that an Image keeps its fill amount in range, and that Image and Text fields can be used
 * by their registered names. Values written through fields are read back with the getters, and one
 * setter is read back through its field, so both routes must reach the same state.
 */
#include "platform/ui/image.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Text;

class ImageTest : public ui_test::UiTest {};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOneFromCodeAndFieldWrites) {
  struct Case {
    float input;
    float expected;
  };
  Image& image = world().create_object("Bar").add_component<Image>();
  for (const Case& c : std::vector<Case>{{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}}) {
    SCOPED_TRACE(c.input);
    // Starting from 0.5 each time means the result must come from the write that follows: -0.5 has
    // to move it to 0 and 1.5 to 1.
    image.set_fill_amount(0.5f);
    image.set_fill_amount(c.input);
    EXPECT_FLOAT_EQ(image.fill_amount(), c.expected);
    image.set_fill_amount(0.5f);
    set_field(image, "fillAmount", c.input);
    EXPECT_FLOAT_EQ(image.fill_amount(), c.expected);
  }
  image.set_fill_amount(0.5f);
  // Comparisons with NaN are false, so a range check alone may let it through; it is refused and
  // the old 0.5 stays.
  image.set_fill_amount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image.fill_amount(), 0.5f);
  EXPECT_TRUE(logged("Image on /Bar: fillAmount nan is not a finite number; kept 0.5"));
}

TEST_F(ImageTest, LabelAndImageFieldsAreReadAndWrittenByTheirSceneNames) {
  engine::Object& object = world().create_object("Label");
  Text& text = object.add_component<Text>();
  Image& image = object.add_component<Image>();
  const Color red{1.0f, 0.0f, 0.0f, 0.5f};
  set_field(text, "text", "Level 3");
  set_field(text, "color", red);
  set_field(image, "sprite", "icons/lock");
  set_field(image, "color", red);
  EXPECT_EQ(text.text(), "Level 3");
  EXPECT_EQ(text.color(), red);
  EXPECT_EQ(image.sprite(), "icons/lock");
  EXPECT_EQ(image.color(), red);

  text.set_text("Done");
  EXPECT_EQ(*get_field(text, "text").get_if<std::string>(), "Done");
  // The number is not converted to the string "3", and the refused write leaves the old text in
  // place.
  EXPECT_THROW(set_field(text, "text", 3), engine::FieldError) << "a wrong type is refused";
  EXPECT_EQ(text.text(), "Done");
}

}  // namespace
