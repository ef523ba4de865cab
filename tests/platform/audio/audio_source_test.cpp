/*
 * Checks the playback state an AudioSource keeps: its position, whether it plays or is paused, how
 * often it was started, and its limits on volume and length. The fixture prepares one silent
 * source on an object called Speaker; the tests call its methods, advance the world by
 * quarter-second frames and read the state back. The object behind audio() is shared by the
 * sources: it holds the global pause and volume and the list of sources that are playing. Fields
 * are set while an object is inactive, because activating it is what settles them and may start
 * playback.
 */
#include "platform/audio/audio_source.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/media/media_fixture.h"

namespace {

using engine::AudioSource;

// Steps of a quarter second keep the sums exact.
constexpr float kQuarter = 0.25f;

class AudioSourceTest : public media_test::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    object_ = &world().create_object("Speaker");
    // Inactive until the fields are set. playOnAwake defaults to true, so on an active object the
    // source could start by itself and the play counts below would be off by one.
    object_->set_active(false);
    source_ = &object_->add_component<AudioSource>();
    set_field(*source_, "playOnAwake", false);
    set_field(*source_, "clip", "engine_idle");
    object_->set_active(true);
  }

  void run_quarters(int quarters) { step(quarters, kQuarter); }

  engine::Object* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseUnpauseAndStopMoveThePositionAsAPlayerWould) {
  source_->play();
  run_quarters(2);
  EXPECT_TRUE(source_->is_playing());
  EXPECT_FLOAT_EQ(source_->position(), 0.5f);

  source_->pause();
  run_quarters(4);
  EXPECT_FALSE(source_->is_playing());
  EXPECT_TRUE(source_->is_paused());
  EXPECT_FLOAT_EQ(source_->position(), 0.5f) << "a paused source keeps its place";

  source_->unpause();
  run_quarters(1);
  EXPECT_TRUE(source_->is_playing());
  EXPECT_FALSE(source_->is_paused());
  EXPECT_FLOAT_EQ(source_->position(), 0.75f) << "and goes on from there";

  // Called while the source is already playing at 0.75: play starts over instead of being ignored.
  source_->play();
  EXPECT_FLOAT_EQ(source_->position(), 0.0f) << "play restarts from the beginning";
  run_quarters(1);
  source_->stop();
  EXPECT_FALSE(source_->is_playing());
  EXPECT_FALSE(source_->is_paused());
  EXPECT_FLOAT_EQ(source_->position(), 0.0f);
  source_->unpause();
  EXPECT_FALSE(source_->is_playing()) << "a stopped source does not unpause";
  // Two calls to play; unpausing is not counted as a start.
  EXPECT_EQ(source_->play_count(), 2);
}

TEST_F(AudioSourceTest, ASourceWithALengthStopsAtTheEndUnlessItLoops) {
  // The end is inclusive: three quarters reach 0.75 and still play, the fourth reaches exactly 1.0
  // and stops, which also puts the position back to 0.
  set_field(*source_, "length", 1.0);
  source_->play();
  run_quarters(3);
  EXPECT_TRUE(source_->is_playing());
  run_quarters(1);
  EXPECT_FALSE(source_->is_playing()) << "stops by itself at its length";
  EXPECT_FALSE(source_->is_paused());
  EXPECT_FLOAT_EQ(source_->position(), 0.0f);

  set_field(*source_, "loop", true);
  source_->play();
  // Five quarters make 1.25 seconds; less one length of 1.0, that leaves 0.25.
  run_quarters(5);
  EXPECT_TRUE(source_->is_playing());
  EXPECT_FLOAT_EQ(source_->position(), 0.25f) << "a loop wraps around";

  set_field(*source_, "loop", false);
  set_field(*source_, "length", 0.0);
  // Restarts from 0, so the 40 quarters below give exactly 10 seconds.
  source_->play();
  run_quarters(40);
  EXPECT_TRUE(source_->is_playing()) << "length 0 plays until stopped";
  EXPECT_FLOAT_EQ(source_->position(), 10.0f);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsThePositionAndTimeScaleDoesNot) {
  source_->play();
  run_quarters(1);
  // The global pause is kept apart from the source's own paused state, so is_paused stays false
  // while the position stands still.
  audio().set_paused(true);
  run_quarters(4);
  EXPECT_TRUE(source_->is_playing()) << "globally paused audio still counts as playing";
  EXPECT_FALSE(source_->is_paused());
  EXPECT_FLOAT_EQ(source_->position(), 0.25f);
  audio().set_paused(false);
  // With game time stopped, two quarters still take the position from 0.25 to 0.75.
  ASSERT_TRUE(world().time().set_time_scale(0.0f));
  run_quarters(2);
  EXPECT_FLOAT_EQ(source_->position(), 0.75f) << "audio runs on real time";
}

TEST_F(AudioSourceTest, OnlyLiveSourcesPlayAndDisablingStopsThem) {
  source_->play();
  run_quarters(1);
  object_->set_active(false);
  EXPECT_FALSE(source_->is_playing());
  source_->play();
  EXPECT_EQ(source_->play_count(), 2) << "every call counts";
  EXPECT_FALSE(source_->is_playing()) << "but an inactive source stays silent";
  // The play call made while inactive is not saved up: activating the object does not start it
  // late.
  object_->set_active(true);
  EXPECT_FALSE(source_->is_playing());

  source_->play();
  // Disabling the component alone, with its object still active, stops playback and rewinds just
  // the same.
  source_->set_enabled(false);
  EXPECT_FALSE(source_->is_playing());
  EXPECT_FLOAT_EQ(source_->position(), 0.0f);
}

TEST_F(AudioSourceTest, OnlyPlayingSourcesAreVisitedEachFrame) {
  for (int i = 0; i < 50; ++i) {
    engine::Object& quiet = world().create_object("Quiet" + std::to_string(i));
    quiet.set_active(false);
    quiet.add_component<AudioSource>().set_play_on_awake(false);
    quiet.set_active(true);
  }
  step();
  // Neither the fifty quiet sources nor the fixture's own are listed, so idle sources add nothing
  // to a frame's work.
  EXPECT_EQ(audio().tracked_count(), 0u);
  EXPECT_EQ(world().frame_hook_count(), 0u) << "sources take no frame hook";
  source_->play();
  step();
  EXPECT_EQ(audio().tracked_count(), 1u);
  source_->pause();
  step();
  EXPECT_EQ(audio().tracked_count(), 0u) << "a paused source leaves the list";
  // Stopped and started again within one frame, which would leave two entries if each start simply
  // added one.
  source_->unpause();
  source_->stop();
  source_->play();
  step();
  EXPECT_EQ(audio().tracked_count(), 1u) << "listed once however often it starts";
  object_->destroy();
  step(2);
  EXPECT_EQ(audio().tracked_count(), 0u) << "a destroyed source is dropped";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenFirstEnabledOnly) {
  engine::Object& object = world().create_object("Horn");
  object.set_active(false);
  AudioSource& horn = object.add_component<AudioSource>();
  EXPECT_TRUE(horn.play_on_awake()) << "the default";
  EXPECT_EQ(horn.play_count(), 0);
  object.set_active(true);
  EXPECT_TRUE(horn.is_playing());
  // Deactivating stops the horn, and the second activation does not start it again, so the count
  // stays at 1.
  object.set_active(false);
  object.set_active(true);
  EXPECT_FALSE(horn.is_playing());
  EXPECT_EQ(horn.play_count(), 1);
}

TEST_F(AudioSourceTest, VolumesStayWithinZeroAndOne) {
  engine::Object& object = world().create_object("Loud");
  object.set_active(false);
  AudioSource& loud = object.add_component<AudioSource>();
  // Both values are out of range and are settled on activation: volume 3 becomes 1, and length -2
  // becomes 0, which means play until stopped, with a log line naming the object.
  set_field(loud, "volume", 3.0);
  set_field(loud, "length", -2.0);
  object.set_active(true);
  EXPECT_FLOAT_EQ(loud.volume(), 1.0f) << "scene data is settled when created";
  EXPECT_FLOAT_EQ(loud.length(), 0.0f);
  EXPECT_TRUE(logged("AudioSource on /Loud: length -2"));
  loud.set_volume(-1.0f);
  EXPECT_FLOAT_EQ(loud.volume(), 0.0f);
  // Set to 0.5 first, so that keeping the old value on NaN can be told from falling back to 0 or
  // 1.
  loud.set_volume(0.5f);
  loud.set_volume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(loud.volume(), 0.5f);

  audio().set_volume(2.0f);
  EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
  audio().set_volume(0.25f);
  // Infinity is refused, not clamped as 2.0 was: the volume stays at 0.25 instead of going to 1.
  audio().set_volume(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(audio().volume(), 0.25f);
  EXPECT_TRUE(logged("Audio: volume inf is not a finite number; kept 0.25"));
}

TEST_F(AudioSourceTest, ACopyStartsStoppedWithTheSameFields) {
  set_field(*source_, "loop", true);
  set_field(*source_, "length", 2.0);
  source_->play();
  run_quarters(1);
  // Copied a quarter second into playback: the fields carry over, but the running state and the
  // play count do not.
  engine::Object& copy = world().instantiate(*object_);
  auto* twin = copy.get_component<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->clip(), "engine_idle");
  EXPECT_TRUE(twin->loop());
  EXPECT_FLOAT_EQ(twin->length(), 2.0f);
  EXPECT_FALSE(twin->is_playing());
  EXPECT_EQ(twin->play_count(), 0);
}

TEST_F(AudioSourceTest, HandlersAreCallableByName) {
  const engine::ComponentType* type = source_->type();
  // Handlers are found by exact spelling, which differs from the C++ methods: "UnPause" has a
  // capital P. The empty braces pass no arguments.
  type->find_handler("Play")->call(*source_, {});
  EXPECT_TRUE(source_->is_playing());
  type->find_handler("Pause")->call(*source_, {});
  EXPECT_TRUE(source_->is_paused());
  type->find_handler("UnPause")->call(*source_, {});
  EXPECT_TRUE(source_->is_playing());
  type->find_handler("Stop")->call(*source_, {});
  EXPECT_FALSE(source_->is_playing());
}

}  // namespace
