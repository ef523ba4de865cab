// Counts heap allocations made while frames run with sounds and effects
// playing. The replaced operator new applies to this whole test program, but
// only counts while armed.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_effect.h"

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (armed.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

class MediaFrameAllocationTest : public media_test::MediaTest {
 protected:
  long allocations_during(int frames, float dt) {
    allocations = 0;
    armed = true;
    step(frames, dt);
    armed = false;
    return allocations.load();
  }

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
  engine::AudioSource& one_shot = source("OneShot", false, 1.0);
  step(2, 0.25f);
  ASSERT_TRUE(one_shot.is_playing());

  EXPECT_EQ(allocations_during(120, 0.25f), 0) << "wrapping loops and a sound ending on its own";
  EXPECT_FALSE(one_shot.is_playing());
  world().service<engine::AudioSettings>().set_paused(true);
  EXPECT_EQ(allocations_during(60, 0.25f), 0);
}

}  // namespace
