/*
 * Exercises an Animator as a store of named bool parameters plus one current state name. SetUp
 * writes the controller and default state to an "Excavator" object, and the tests then use the
 * component directly, through its handler table or through a copy of the object. No frame is
 * stepped here, so each change has to show in the call itself.
 */
#include "platform/media/animator.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace {

using engine::Animator;

class AnimatorTest : public media_test::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    object_ = &world().create_object("Excavator");
    animator_ = &object_->add_component<Animator>();
    set_field(*animator_, "controller", "excavator_arm");
    set_field(*animator_, "defaultState", "Idle");
  }

  engine::Object* object_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, BoolParametersAreFalseUntilSetAndKeepTheirLastValue) {
  EXPECT_FALSE(animator_->get_bool("Dig"));
  animator_->set_bool("Dig", true);
  animator_->set_bool("Lift", true);
  animator_->set_bool("Lift", false);
  EXPECT_TRUE(animator_->get_bool("Dig"));
  EXPECT_FALSE(animator_->get_bool("Lift"));
  EXPECT_FALSE(animator_->get_bool("dig")) << "names are case sensitive";
}

TEST_F(AnimatorTest, StateIsTheDefaultUntilPlayedThenTheLastPlayed) {
  EXPECT_EQ(animator_->state(), "Idle");
  animator_->play("Dig");
  // The handler found by name must act like play(), so "Dump" replaces the "Dig" played just
  // before.
  animator_->type()->find_handler("Play")->call(*animator_, std::string("Dump"));
  EXPECT_EQ(animator_->state(), "Dump");
  animator_->play("");
  EXPECT_EQ(animator_->state(), "Dump");
  EXPECT_TRUE(logged("Animator on /Excavator: Play needs a state name; stays in Dump"));
}

TEST_F(AnimatorTest, ACopyStartsInTheDefaultStateWithoutParameters) {
  animator_->set_bool("Dig", true);
  animator_->play("Dig");
  // Only the fields come across: "Dig" was both set and played on the original, yet the twin shows
  // neither.
  auto* twin = world().instantiate(*object_).get_component<Animator>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->controller(), "excavator_arm");
  EXPECT_EQ(twin->state(), "Idle");
  EXPECT_FALSE(twin->get_bool("Dig"));
}

}  // namespace
