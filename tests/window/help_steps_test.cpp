// The help panel of the road scene says how to play the level in play: each
// level has steps of its own that name its machine, and the panel opened in
// that level shows them, not the general steps.

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/protocol/command_request.h"
#include "app/protocol/command_table.h"
#include "headless_game.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"

namespace {

/// The machine each road level is played with, first in its steps.
constexpr const char* kLevelMachines[20] = {
    "Backhoe",     "Crane",       "Dump truck",  "Dump truck",  "Dump truck",
    "Dump truck",  "Water truck", "Mixer truck", "Road roller", "Road roller",
    "Dump truck",  "Drill rig",   "Excavator",   "Road roller", "Water truck",
    "Mixer truck", "Road roller", "Excavator",   "Road roller", "Dump truck"};

TEST(HelpSteps, TheHelpPanelShowsTheStepsOfTheLevelInPlay) {
  window_test::HeadlessGame game;
  auto& world = game.world;
  app::Session session{*world};
  const app::CommandTable table = app::make_command_table();
  auto run = [&](const char* command, const nlohmann::json& body) {
    const app::Command* c = table.find(command);
    ASSERT_NE(c, nullptr) << command;
    (*c)(session, app::Request(body));
  };

  std::set<std::string> shown;
  std::string general;
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("road level " + std::to_string(level));
    world->service<engine::Preferences>().set_int("level", level);
    ASSERT_TRUE(world->scenes().load_now("GamePlay"));
    world->step();
    const engine::Object* steps = world->scenes().find("/Canvas/Ques_Panel/Steps");
    ASSERT_NE(steps, nullptr);
    const auto* text = steps->get_component<engine::Text>();
    if (general.empty()) {
      general = text->text();  // what the scene writes before the panel opens
    }
    run("click", {{"path", "/Canvas/Question_Btn"}});
    world->step();
    ASSERT_TRUE(steps->active_in_hierarchy());
    EXPECT_NE(text->text(), general) << "the general steps, not the level's";
    EXPECT_EQ(text->text().rfind(kLevelMachines[level], 0), 0u) << text->text();
    shown.insert(text->text());
    run("click", {{"path", "/Canvas/Ques_Panel/Close"}});
    world->step();
    EXPECT_FALSE(steps->active_in_hierarchy());
  }
  // Levels played alike may share their steps; most have their own.
  EXPECT_GE(shown.size(), 15u);
}

}  // namespace
