// The mixer's pour: the effect shows for a moment after each play of its
// sound and is gone between pours.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/particle_effect.h"
#include "platform/setup/effect_on_sound.h"
#include "support/engine_fixture.h"

namespace {

class EffectOnSoundTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Object& speaker = world().create_object("Pour_Sound");
    sound_ = &speaker.add_component<engine::AudioSource>();
    set_field(*sound_, "playOnAwake", false);
    engine::Object& chute = world().create_object("Concrete_Pour");
    chute.set_active(false);
    effect_ = &chute.add_component<engine::ParticleEffect>();
    set_field(*effect_, "playOnAwake", false);
    link_ = &chute.add_component<engine::EffectOnSound>();
    link_->sound = sound_;
    link_->seconds = 1.0f;
    chute.set_active(true);
    step(2);
  }

  engine::AudioSource* sound_ = nullptr;
  engine::ParticleEffect* effect_ = nullptr;
  engine::EffectOnSound* link_ = nullptr;
};

TEST_F(EffectOnSoundTest, EachPlayOfTheSoundShowsTheEffectForItsSecondsOnly) {
  EXPECT_FALSE(effect_->is_playing()) << "nothing pours before the sound plays";
  sound_->play();
  step(1);
  EXPECT_TRUE(effect_->is_playing());
  run_for(0.8f);
  EXPECT_TRUE(effect_->is_playing());
  run_for(0.4f);
  EXPECT_FALSE(effect_->is_playing())
      << "gone a second after the play, though the sound may ring on";

  // Two pours in quick succession: the second keeps it going a second from its own start.
  sound_->play();
  step(1);
  run_for(0.6f);
  sound_->play();
  step(1);
  run_for(0.6f);
  EXPECT_TRUE(effect_->is_playing());
  run_for(0.5f);
  EXPECT_FALSE(effect_->is_playing());
}

TEST_F(EffectOnSoundTest, WithoutASoundOrAnEffectItDoesNothing) {
  link_->sound = nullptr;
  step(3);
  EXPECT_FALSE(effect_->is_playing());
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
