/*
 * Builds small scenes by hand and checks which button app::toggle_pause clicks, and that it
 * returns false when there is none to click. Each button adds to a counter owned by the test, read
 * only after a step because the click arrives with the next frame.
 */
#include "app/window/window_input.h"

#include <gtest/gtest.h>

#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "support/game/game_fixture.h"

namespace {

class EscapeKeyTest : public testing_support::GameTest {
 protected:
  // The listener holds `clicks` by reference, so the counter must outlive any click.
  engine::Button& button(const std::string& name, engine::Object* parent, int& clicks) {
    auto& b = world().create_object(name, parent).add_component<engine::Button>();
    b.on_click_event.add_listener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(EscapeKeyTest, OpensThePausePanelThroughItsButtonAndClosesItThroughResume) {
  int pauses = 0;
  int resumes = 0;
  button("Pause_Btn", nullptr, pauses);
  engine::Object& panel = world().create_object("Pause_Panel");
  button("Resume", &panel, resumes);
  // Hidden at first, so the first toggle has to go to Pause_Btn and not Resume.
  panel.set_active(false);

  EXPECT_TRUE(app::toggle_pause(world()));
  step();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0);

  panel.set_active(true);  // as the game's pause handler does
  EXPECT_TRUE(app::toggle_pause(world()));
  step();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

TEST_F(EscapeKeyTest, DoesNothingWhereTheSceneHasNoPauseOrItsButtonIsOff) {
  int clicks = 0;
  EXPECT_FALSE(app::toggle_pause(world()));
  button("Pause_Btn", nullptr, clicks).set_interactable(false);
  button("Resume", nullptr, clicks);  // a resume button outside a pause panel is not one
  EXPECT_FALSE(app::toggle_pause(world()));
  step();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
