// Counts heap allocations made while frames run with sounds and effects
// playing.
#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/media/particle_effect.h"
#include "support/allocation_counter.h"

namespace {

class MediaFrameAllocationTest : public media_test::MediaTest {
 protected:
  // Arms the counter after the caller's set-up and disarms it straight after the frames, so the
  // result covers the work of `step` and not the building of objects.
  long allocations_during(int frames, float dt) {
    testing_support::arm_allocation_counter();
    step(frames, dt);
    return testing_support::disarm_allocation_counter();
  }

  // The object is inactive while the fields are written, so the source wakes with `loop` and
  // `length` already in place.
  engine::AudioSource& source(const char* name, bool loop, double length) {
    engine::Object& object = world().create_object(name);
    object.set_active(false);
    auto& audio = object.add_component<engine::AudioSource>();
    set_field(audio, "loop", loop);
    set_field(audio, "length", length);
    object.set_active(true);  // plays on awake
    return audio;
  }
};

TEST_F(MediaFrameAllocationTest, PlayingLoopingEndingAndPausedSoundsAllocateNothingPerFrame) {
  for (int i = 0; i < 20; ++i) {
    source("Loop", true, 0.5);
    source("Endless", false, 0.0);
    source("Paused", false, 0.0).pause();
    world().create_object("Dust").add_component<engine::ParticleEffect>();
  }
  // Two uncounted frames take the 1 s sound to 0.5 s. It then ends inside the 120 counted frames,
  // while the 0.5 s loops wrap every second frame.
  engine::AudioSource& one_shot = source("OneShot", false, 1.0);
  step(2, 0.25f);
  ASSERT_TRUE(one_shot.is_playing());

  EXPECT_EQ(allocations_during(120, 0.25f), 0) << "wrapping loops and a sound ending on its own";
  EXPECT_FALSE(one_shot.is_playing());
  world().service<engine::AudioSettings>().set_paused(true);
  EXPECT_EQ(allocations_during(60, 0.25f), 0);
}

}  // namespace
