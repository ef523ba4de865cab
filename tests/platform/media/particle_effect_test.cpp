/*
 * Checks the life of a particle effect: when it starts and ends, what resets its clock, and how
 * its kind is read and written by name. `make` builds an effect with its fields in place before
 * its object becomes active, and the tests then step frames of 0.25 s and look at its state. The
 * effect follows the world's scaled time, so a time scale of zero holds it where it is.
 */
#include "platform/media/particle_effect.h"

#include <string>

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace {

using engine::ParticleEffect;

class ParticleEffectTest : public media_test::MediaTest {
 protected:
  // Activation comes last because `playOnAwake` acts at that moment; a field written later would
  // miss the start.
  ParticleEffect& make(bool play_on_awake, bool loop, double duration) {
    engine::Object& object = world().create_object("Dust");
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
  // Three frames make 0.75 s of the 1 s duration.
  step(3, 0.25f);
  EXPECT_TRUE(effect.is_playing());
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  // These frames would add 2 s at normal speed, twice the duration, but at scale zero none of it
  // counts.
  step(8, 0.25f);
  EXPECT_TRUE(effect.is_playing()) << "stopped time holds it";
  ASSERT_TRUE(world().time().set_time_scale(1.0f));
  // The fourth quarter second that counts brings the effect to exactly 1 s, and reaching the
  // duration is enough to end it.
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
  // 20 frames are 5 s, five times the duration, so the loop has gone round several times.
  step(20, 0.25f);
  EXPECT_TRUE(effect.is_playing());
  effect.stop();
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  effect.object().set_active(false);
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  EXPECT_FALSE(effect.is_playing()) << "an inactive effect does not start";
  // `play` was called three times and the effect does not play on awake, so the call made while
  // inactive is counted although nothing started.
  EXPECT_EQ(effect.play_count(), 3);
  EXPECT_EQ(world().frame_hook_count(), 0u) << "effects take no frame hook";
}

TEST_F(ParticleEffectTest, TheKindIsWrittenByNameAndKeptByACopy) {
  ParticleEffect& effect = make(true, true, 1.0);
  EXPECT_EQ(effect.kind(), engine::ParticleKind::dust) << "dust unless the scene says otherwise";
  set_field(effect, "kind", std::string("water"));
  EXPECT_EQ(effect.kind(), engine::ParticleKind::water);
  const engine::Value written = get_field(effect, "kind");
  ASSERT_NE(written.get_if<std::string>(), nullptr);
  EXPECT_EQ(*written.get_if<std::string>(), "water");
  // Copied while the kind is not the default `dust`, so `water` shows that it was carried over and
  // not reset.
  const ParticleEffect copy(effect);
  EXPECT_EQ(copy.kind(), engine::ParticleKind::water);
  // Anything but the three names is refused with the names it takes, and
  // the kind stays.
  const engine::FieldInfo* field = effect.type()->find_field("kind");
  ASSERT_NE(field, nullptr);
  // An unknown name, a known name with a capital, and a number: names match exactly and a value
  // that is no string is refused.
  for (const engine::Value& bad : {engine::Value(std::string("smoke")),
                                   engine::Value(std::string("Water")), engine::Value(3)}) {
    try {
      field->set(effect, bad);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("\"dust\", \"water\" or \"concrete\""),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(effect.kind(), engine::ParticleKind::water);
  }
}

TEST_F(ParticleEffectTest, SecondsPlayingCountScaledTimeFromTheLastStart) {
  ParticleEffect& effect = make(true, true, 1.0);
  // Four frames make 1 s, which is also the duration. The effect loops, so the count does not fall
  // back to zero when a loop ends.
  step(4, 0.25f);
  EXPECT_NEAR(effect.seconds_playing(), 1.0f, 1e-4f);
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  step(4, 0.25f);
  EXPECT_NEAR(effect.seconds_playing(), 1.0f, 1e-4f) << "a pause holds the specks still";
  ASSERT_TRUE(world().time().set_time_scale(1.0f));
  // Calling `play` on an effect that is already playing restarts its clock.
  effect.play();
  EXPECT_NEAR(effect.seconds_playing(), 0.0f, 1e-4f);
}

}  // namespace
