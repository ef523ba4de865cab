// The picture quality row in each menu a player reaches: both pause panels
// and the main menu's settings. Each of its buttons chooses its preset, shown at once
// as the one in use.

#include <string>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_quality.h"

namespace {

struct RowCase {
  const char* scene;
  const char* panel;
};

const RowCase kRows[] = {
    {"GamePlay", "/Canvas/Pause_Panel"},
    {"HouseConstruction", "/Canvas/Pause_Panel"},
    {"MainMenu", "/Canvas/Settings_Panel"},
};

class QualityRowsTest : public content_tests::RealContentTest {};

TEST_F(QualityRowsTest, EachButtonOfEachMenusRowChoosesItsPreset) {
  for (const RowCase& row : kRows) {
    SCOPED_TRACE(row.scene);
    ASSERT_TRUE(world().scenes().load_now(row.scene));
    step();
    object_at(row.panel).set_active(true);
    step();
    const std::string at = std::string(row.panel) + "/Picture_Quality/";
    for (const char* preset : {"Low", "High", "Medium"}) {
      SCOPED_TRACE(preset);
      auto* button = object_at(at + preset).get_component<engine::Button>();
      ASSERT_NE(button, nullptr);
      button->click();
      std::string expected = preset;
      expected[0] = static_cast<char>(expected[0] - 'A' + 'a');
      EXPECT_EQ(world().service<engine::PictureQuality>().quality(), expected);
      step();
      for (const char* other : {"Low", "Medium", "High"}) {
        const engine::Color shown = object_at(at + other).get_component<engine::Image>()->color();
        EXPECT_EQ(shown == engine::Color{}, std::string(other) == preset) << other;
      }
    }
  }
  // The scenes' cinematics find no timelines in this fixture; the rows themselves log nothing.
  EXPECT_FALSE(logged("quality"));
  EXPECT_FALSE(logged("Picture_Quality"));
}

}  // namespace
