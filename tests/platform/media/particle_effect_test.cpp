/*
 * Checks when a ParticleEffect counts as playing: on awake, after play(), past its duration, when
 * looping and when its object is inactive. Each test builds its effect with make() and then steps
 * quarter-second frames. Unlike audio, its clock follows the time scale.
 */
#include "platform/media/particle_effect.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace {

using engine::ParticleEffect;

class ParticleEffectTest : public media_test::MediaTest {
 protected:
  ParticleEffect& make(bool play_on_awake, bool loop, double duration) {
    engine::Object& object = world().create_object("Dust");
    // Activation is what triggers playOnAwake, so all three fields must be written before it.
    object.set_active(false);
    ParticleEffect& effect = object.add_component<ParticleEffect>();
    set_field(effect, "playOnAwake", play_on_awake);
    set_field(effect, "loop", loop);
    set_field(effect, "duration", duration);
    object.set_active(true);
    return effect;
  }
};

TEST_F(ParticleEffectTest, AOneShotEffectEndsAfterItsDurationOfScaledTime) {
  ParticleEffect& effect = make(true, false, 1.0);
  EXPECT_TRUE(effect.is_playing()) << "plays on awake";
  EXPECT_EQ(effect.play_count(), 1);
  step(3, 0.25f);
  EXPECT_TRUE(effect.is_playing());
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  // The three frames before gave 0.75 s and these eight add nothing, so the single frame after the
  // scale returns reaches 1.0 and ends the effect.
  step(8, 0.25f);
  EXPECT_TRUE(effect.is_playing()) << "stopped time holds it";
  ASSERT_TRUE(world().time().set_time_scale(1.0f));
  step(1, 0.25f);
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  EXPECT_TRUE(effect.is_playing()) << "play starts it over";
  EXPECT_EQ(effect.play_count(), 2);
}

TEST_F(ParticleEffectTest, ALoopingEffectRunsUntilStoppedOrDisabled) {
  ParticleEffect& effect = make(false, true, 1.0);
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  step(20, 0.25f);
  EXPECT_TRUE(effect.is_playing());
  effect.stop();
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  effect.object().set_active(false);
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  EXPECT_FALSE(effect.is_playing()) << "an inactive effect does not start";
  // The refused play() on the inactive object counts as well.
  EXPECT_EQ(effect.play_count(), 3);
  EXPECT_EQ(world().frame_hook_count(), 0u) << "effects take no frame hook";
}

}  // namespace
