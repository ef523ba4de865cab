/*
 * Checks how GamePlay_Handler is registered and how its static `instance` follows the handlers in
 * a scene. A handler takes `instance` in its start, which needs a frame, so the tests step before
 * they look at it. Fields and statics are mostly reached through the registry, as scene data would
 * reach them, and compared with the C++ members. The last test covers Cutscene_Manager, which
 * needs `instance` to be set.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "house_levels/cutscene_manager.h"
#include "house_levels/gameplay_handler.h"
#include "house_levels/register_types.h"
#include "platform/core/error_boundary.h"
#include "platform/core/registry/registry.h"
#include "support/game/game_fixture.h"

namespace {

class GameplayHandlerTest : public testing_support::GameTest {};

TEST_F(GameplayHandlerTest, RegistersUnderItsGameNameWithItsTimerFlagAndInstance) {
  // A registry of its own shows what register_house_levels_types adds by itself, whatever the
  // shared registry already holds.
  engine::Registry house;
  register_house_levels_types(house);
  const engine::ComponentType* type = house.find("GamePlay_Handler");
  ASSERT_NE(type, nullptr);
  // Both lookups must give the same entry, so the pointers are compared and not just the names.
  EXPECT_EQ(house.find(typeid(GamePlay_Handler)), type);
  const engine::FieldInfo* timer = type->find_field("m_startTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->read_only) << "the scene sets its initial value";
  const engine::StaticInfo* instance = type->find_static("instance");
  ASSERT_NE(instance, nullptr);

  auto& handler = world().create_object("House").add_component<GamePlay_Handler>();
  // Written through the field and read back from the member, which shows that the registered field
  // is bound to the right one.
  timer->set(handler, engine::Value(true));
  EXPECT_TRUE(handler.m_startTimer);
  step();
  const engine::Value held = instance->get();
  // The registry hands the handler out as a reference to the base Component, so asking for a
  // reference to GamePlay_Handler would not match. The address can still be compared with the
  // handler's.
  const auto* ref = held.get_if<engine::Ref<engine::Component>>();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->get(), &handler);
  instance->reset();
  EXPECT_FALSE(GamePlay_Handler::instance);
}

TEST_F(GameplayHandlerTest, TakesTheSceneAtStartEvenFromALiveHandler) {
  auto& first = world().create_object("First").add_component<GamePlay_Handler>();
  EXPECT_FALSE(GamePlay_Handler::instance) << "not before its start";
  step();
  EXPECT_EQ(GamePlay_Handler::instance.get(), &first);
  auto& second = world().create_object("Second").add_component<GamePlay_Handler>();
  step();
  // The first handler is still alive here; the latest start wins without asking whether `instance`
  // is taken.
  EXPECT_EQ(GamePlay_Handler::instance.get(), &second);
  // After this frame `instance` is empty even though the first handler still exists. Nothing hands
  // the role back, because that handler's start has already run.
  second.object().destroy();
  step();
  EXPECT_FALSE(GamePlay_Handler::instance) << "a handler whose object is gone counts as none";
}

TEST_F(GameplayHandlerTest, DeclaresEveryFieldInOrderWithItsEditorGroups) {
  const engine::ComponentType* type = engine::registry().find("GamePlay_Handler");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const engine::FieldInfo& field : type->fields) {
    names.push_back(field.name);
  }
  // Comparing whole vectors checks order and length as well as names, so adding, dropping or
  // moving a field fails the test until this list is changed too.
  const std::vector<std::string> expected = {"testmode",
                                             "levelno",
                                             "Rcc_Canvas",
                                             "Rcc_Camera",
                                             "Player_Car",
                                             "Player_Human",
                                             "Player_Canvas",
                                             "demolish_house",
                                             "Cutscene",
                                             "Levels",
                                             "current_cutscene",
                                             "current_level",
                                             "FinalCutscene",
                                             "LevelComplete_Panel",
                                             "Pause_Panel",
                                             "Fail_Panel",
                                             "Statement_Panel",
                                             "Statements",
                                             "Objectivetxt",
                                             "Bonustxt",
                                             "bonus",
                                             "m_timerLabel",
                                             "s_minutes",
                                             "s_second",
                                             "m_startingMinutes",
                                             "m_seconds",
                                             "m_leftTime",
                                             "m_startTimer",
                                             "Stop",
                                             "checkpoint_sound",
                                             "complete_sound",
                                             "horn"};
  EXPECT_EQ(names, expected);
  // Working values of the timer, open to reading only. The flag that starts it, m_startTimer, is
  // left out because a scene may set it.
  for (const char* state : {"m_startingMinutes", "m_seconds", "m_leftTime", "Stop"}) {
    EXPECT_TRUE(type->find_field(state)->read_only) << state;
  }
  EXPECT_NE(type->find_static("levelindex"), nullptr);

  // Each group starts at a declared field, in the order of the fields.
  std::ptrdiff_t previous = -1;
  // Starting from -1 lets a group begin at the very first field, index 0. The strict comparison
  // then rejects groups that are out of order and two groups that begin at the same field.
  for (const auto& group : GamePlay_Handler::kEditorGroups) {
    const auto at = std::find(names.begin(), names.end(), std::string(group.first_field));
    // This has to stop the test: with the name not found, the index below would be one past the
    // last field and could pass as a valid position.
    ASSERT_NE(at, names.end()) << group.name;
    EXPECT_GT(at - names.begin(), previous) << group.name;
    previous = at - names.begin();
  }
  EXPECT_EQ(GamePlay_Handler::kEditorGroups[0].name, "Levels and Cutscenes");
  EXPECT_EQ(GamePlay_Handler::kEditorGroups[3].first_field, "checkpoint_sound");
}

TEST_F(GameplayHandlerTest, TheCutsceneManagerWithoutAHandlerReportsItAndDoesNothing) {
  auto& manager = world().create_object("Cutscene").add_component<Cutscene_Manager>();
  const engine::HandlerInfo* start = manager.type()->find_handler("StartLevel");
  ASSERT_NE(start, nullptr);
  // No GamePlay_Handler exists in this test, so `instance` is empty. The guard turns the failure
  // inside the handler into a false result and a log entry, which the next check looks for.
  EXPECT_FALSE(engine::guarded(&manager, "StartLevel", [&] { start->call(manager, {}); }));
  EXPECT_TRUE(logged("GamePlay_Handler.instance is not set"));
}

}  // namespace
