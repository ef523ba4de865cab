#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "house_levels/register_types.h"
#include "platform/core/registry.h"
#include "support/engine_fixture.h"

namespace {

class GameplayHandlerTest : public testing_support::EngineTest {};

TEST_F(GameplayHandlerTest, RegistersUnderItsGameNameWithItsTimerFlagAndInstance) {
  engine::Registry house;
  register_house_levels_types(house);
  const engine::ComponentType* type = house.find("GamePlay_Handler");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(house.find(typeid(GamePlay_Handler)), type);
  const engine::FieldInfo* timer = type->find_field("m_startTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->read_only) << "the scene sets its initial value";
  const engine::StaticInfo* instance = type->find_static("instance");
  ASSERT_NE(instance, nullptr);

  auto& handler = world().create_object("House").add_component<GamePlay_Handler>();
  timer->set(handler, engine::Value(true));
  EXPECT_TRUE(handler.m_startTimer);
  step();
  const engine::Value held = instance->get();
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
  EXPECT_EQ(GamePlay_Handler::instance.get(), &second);
  second.object().destroy();
  step();
  EXPECT_FALSE(GamePlay_Handler::instance) << "a handler whose object is gone counts as none";
}

}  // namespace
