/*
 * Builds small worlds of canvases, panels, buttons and texts and checks the flat list of elements
 * that collect_ui makes of them. The fixture's helpers create the objects, layout collects them
 * into a new list, and the tests read rectangles and kinds from it or pass it to button_at and
 * wheel_at with a point. Coordinates start in the middle of the canvas, with x to the right and y
 * upwards. A list is a snapshot: after a change to the world, layout has to run again.
 */
#include "platform/render/ui/ui_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_controls.h"
#include "support/game/game_fixture.h"

namespace {

using render::UiElement;
using render::UiKind;

class UiLayoutTest : public testing_support::GameTest {
 protected:
  engine::Object& object(const std::string& name, engine::Object* parent = nullptr,
                         engine::Vec3 at = engine::Vec3{0.0f}) {
    engine::Object& o = world().create_object(name, parent);
    o.set_local_position(at);
    return o;
  }
  engine::Object& button(const std::string& name, engine::Object* parent, engine::Vec3 at = {}) {
    engine::Object& o = object(name, parent, at);
    o.add_component<engine::Image>();
    o.add_component<engine::Button>();
    return o;
  }
  // An image with a colour but no sprite is laid out as a panel over the whole reference width.
  engine::Object& panel(const std::string& name, engine::Object* parent) {
    engine::Object& o = object(name, parent);
    o.add_component<engine::Image>().set_color({0, 0, 0, 0.5f});
    return o;
  }
  std::vector<UiElement> layout() {
    std::vector<UiElement> out;
    render::collect_ui(world(), out);
    return out;
  }
  // The pointer goes into the caller's list, so that list has to outlive it. The first match wins,
  // and nullptr means that no element has the text.
  static const UiElement* find(const std::vector<UiElement>& elements, const std::string& text) {
    for (const auto& e : elements) {
      if (e.text == text) {
        return &e;
      }
    }
    return nullptr;
  }
};

TEST_F(UiLayoutTest, OffsetsAddUpThroughTheCanvasButAThreeDParentDoesNotCount) {
  engine::Object& canvas = object("Canvas", nullptr, {500, 500, 0});  // its own place is ignored
  engine::Object& group = object("Cash", &canvas, {-380, 210, 0});
  object("Cash_Label", &group, {60, 0, 0}).add_component<engine::Text>().set_text("120");
  // A machine far away in the world carries its control panel of buttons.
  engine::Object& machine = object("Backhoe", nullptr, {40, 2, 90});
  // The renderer marks the machine as a thing in the 3D world, so its place of 40, 2, 90 is not
  // added to the button's 300, -110.
  machine.add_component<engine::Renderer>();
  engine::Object& controls = object("ControlPanel", &machine);
  button("BoomUp", &controls, {300, -110, 0});

  const auto elements = layout();
  const UiElement* cash = find(elements, "120");
  ASSERT_NE(cash, nullptr);
  // -380 from the group plus 60 from the label gives -320, and 210 + 0 gives 210; the canvas's 500
  // is left out.
  EXPECT_FLOAT_EQ(cash->rect.x, -320.0f);
  EXPECT_FLOAT_EQ(cash->rect.y, 210.0f);
  const UiElement* boom = find(elements, "BoomUp");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->kind, UiKind::button);
  EXPECT_FLOAT_EQ(boom->rect.x, 300.0f);
  EXPECT_FLOAT_EQ(boom->rect.y, -110.0f);
}

TEST_F(UiLayoutTest, UnplacedButtonsOfAPanelStandInAColumnAndNoneHidesAnother) {
  engine::Object& canvas = object("Canvas");
  engine::Object& pause = panel("Pause_Panel", &canvas);
  // The three are left at the same place, zero, so only the layout can keep them apart.
  for (const char* name : {"Resume", "Restart", "Home"}) {
    button(name, &pause);
  }
  const auto elements = layout();
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].kind, UiKind::panel);
  EXPECT_FLOAT_EQ(elements[0].rect.width, render::kReferenceWidth);
  for (std::size_t i = 1; i < elements.size(); ++i) {
    EXPECT_FLOAT_EQ(elements[i].rect.x, 0.0f) << elements[i].text;
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      // y grows upwards, so a later button stands lower. A gap of at least one button's height
      // keeps the pair from overlapping.
      const float gap = elements[i].rect.y - elements[j].rect.y;
      EXPECT_GE(gap, elements[i].rect.height) << elements[i].text << " over " << elements[j].text;
    }
  }
}

TEST_F(UiLayoutTest, ALonePieceStaysWhereItIsAndCaptionsGoToTheBottom) {
  engine::Object& canvas = object("Canvas");
  button("Play", &canvas, {0, 20, 0});
  engine::Object& captions = object("Captions", &canvas);
  engine::Object& caption = object("Caption_0", &captions);
  caption.add_component<engine::Image>().set_sprite("caption_0");
  object("Text", &caption).add_component<engine::Text>().set_text("A rock slide.");
  engine::Object& hidden = object("Caption_1", &captions);
  hidden.add_component<engine::Image>().set_sprite("caption_1");
  hidden.set_active(false);

  const auto elements = layout();
  // The three are the button, the first caption and that caption's words.
  ASSERT_EQ(elements.size(), 3u) << "an inactive caption is not drawn";
  EXPECT_FLOAT_EQ(elements[0].rect.y, 20.0f);
  EXPECT_EQ(elements[1].kind, UiKind::caption);
  EXPECT_LT(elements[1].rect.y, -150.0f);
  EXPECT_FLOAT_EQ(elements[2].rect.y, elements[1].rect.y) << "its words ride on it";
}

TEST_F(UiLayoutTest, ThePointerHitsTheTopmostButtonAndAPanelCoversWhatIsBehindIt) {
  engine::Object& canvas = object("Canvas");
  engine::Object& behind = button("Behind", &canvas, {200, 0, 0});
  engine::Object& front_panel = panel("Shade", &canvas);
  engine::Object& over = button("Over", &front_panel, {-200, 0, 0});
  engine::Object& clear = object("Clear", &canvas);
  clear.add_component<engine::Image>().set_color({0, 0, 0, 0});  // a see-through panel
  const auto elements = layout();

  // Clear is drawn after Over but has no opacity, so the press goes through it to the button.
  EXPECT_EQ(render::button_at(elements, -200, 10).get(), over.get_component<engine::Button>());
  EXPECT_FALSE(render::button_at(elements, 200, 0)) << "the shade covers the button behind it";
  EXPECT_FALSE(render::button_at(elements, 0, 0));

  front_panel.set_active(false);
  // The old list still holds the shade, so the world is laid out afresh.
  EXPECT_EQ(render::button_at(layout(), 200, 0).get(), behind.get_component<engine::Button>());
}

TEST_F(UiLayoutTest, SlidersFillByTheirValueAndButtonsWithoutALabelShowTheirName) {
  engine::Object& canvas = object("Canvas");
  auto& slider = object("Mud_Slider", &canvas, {0, 200, 0}).add_component<engine::Slider>();
  slider.set_max_value(26.0f);
  slider.set_value(13.0f);
  button("Pause_Btn", &canvas, {400, 230, 0})
      .get_component<engine::Button>()
      ->set_interactable(false);
  const auto elements = layout();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].kind, UiKind::slider);
  // 13 of 26 fills half of the slider.
  EXPECT_FLOAT_EQ(elements[0].fill, 0.5f);
  // The button has no text of its own, so its object's name is shown with the _Btn ending dropped.
  EXPECT_EQ(elements[1].text, "Pause");
  EXPECT_FALSE(elements[1].interactable);
}

TEST_F(UiLayoutTest, TheDrivingControlsPictureIsASteeringWheelThatShowsItsAngle) {
  engine::Object& canvas = object("Canvas");
  engine::Object& driving = object("Driving_Controls", &canvas);
  auto& controls = driving.add_component<engine::DrivingControls>();
  object("Steering_Wheel", &driving).add_component<engine::Image>().set_sprite("steering_wheel");
  controls.set_wheel_angle(45.0f);

  const auto elements = layout();
  ASSERT_EQ(elements.size(), 1u);
  const UiElement& wheel = elements[0];
  EXPECT_EQ(wheel.kind, UiKind::wheel);
  EXPECT_LT(wheel.rect.x, 0.0f) << "on the left, where steering buttons would be";
  EXPECT_LT(wheel.rect.y, 0.0f);
  EXPECT_FLOAT_EQ(wheel.angle, 45.0f);
  // Compared by address: wheel_at gives the element in the list itself, not a copy.
  EXPECT_EQ(render::wheel_at(elements, wheel.rect.x, wheel.rect.y), &wheel);
  EXPECT_EQ(wheel.controls.get(), &controls);
  EXPECT_EQ(render::wheel_at(elements, 0.0f, 0.0f), nullptr);
}

}  // namespace
