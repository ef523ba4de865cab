// Pitch and pan as the device's thread applies them to a channel, and where
// a spatial sound lands from the listener: plain functions, no device.

#include "platform/audio/output/channel_shape.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/output/listener.h"

namespace {

/// A stereo clip whose left sample n is n and right sample is -n.
std::vector<std::int16_t> ramp(int frames) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(static_cast<std::int16_t>(i * 10));
    samples.push_back(static_cast<std::int16_t>(-i * 10));
  }
  return samples;
}

std::vector<std::int16_t> fill(render::ChannelShape& shape, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames), 123);
  render::fill_shaped(shape, out.data(), out.size() * sizeof(std::int16_t));
  return out;
}

TEST(ChannelShape, PitchReadsTheClipFasterOrSlowerAndGoesOnAcrossCalls) {
  const auto clip = ramp(100);
  render::ChannelShape shape;
  shape.samples = clip.data();
  shape.frames = 100;
  shape.pitch = 2.0f;
  auto out = fill(shape, 4);
  EXPECT_EQ((std::vector<std::int16_t>{0, 0, 20, -20, 40, -40, 60, -60}), out);
  // The next buffer starts where this one ended.
  out = fill(shape, 1);
  EXPECT_EQ(out[0], 80);
  shape.pitch = 0.5f;
  out = fill(shape, 2);
  EXPECT_EQ(out[0], 100);  // frame 10
  EXPECT_EQ(out[2], 105);  // halfway to frame 11
}

TEST(ChannelShape, AClipThatEndsFallsSilentAndALoopGoesRound) {
  const auto clip = ramp(4);
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    render::ChannelShape shape;
    shape.samples = clip.data();
    shape.frames = 4;
    shape.loop = loop;
    const auto out = fill(shape, 6);
    EXPECT_EQ(out[2 * 3], 30);
    EXPECT_EQ(out[2 * 4], 0);  // frame 0 again, or silence
    EXPECT_EQ(out[2 * 5], loop ? 10 : 0);
  }
}

TEST(ChannelShape, EachSideTakesItsGainAndLoudSamplesClipInsteadOfWrapping) {
  const std::vector<std::int16_t> clip = {30000, 30000, 30000, 30000};
  render::ChannelShape shape;
  shape.samples = clip.data();
  shape.frames = 2;
  shape.left = 0.5f;
  shape.right = 2.0f;
  const auto out = fill(shape, 1);
  EXPECT_EQ(out[0], 15000);
  EXPECT_EQ(out[1], 32767);
}

TEST(ChannelShape, PanKeepsTheCentreAtFullLevelAndTurnsOneSideDown) {
  struct Case {
    float pan, left, right;
  };
  for (const Case c : {Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f}, Case{-0.5f, 1.0f, 0.5f},
                       Case{7.0f, 0.0f, 1.0f}, Case{NAN, 1.0f, 1.0f}}) {
    const render::StereoGain gain = render::pan_gain(c.pan);
    EXPECT_FLOAT_EQ(gain.left, c.left) << c.pan;
    EXPECT_FLOAT_EQ(gain.right, c.right) << c.pan;
  }
}

TEST(Listener, ASpatialSoundFadesWithDistanceAndSitsOnTheSideItIs) {
  render::Listener ahead_z;
  ahead_z.found = true;  // at the origin, looking along +z: +x is on the right
  render::Listener turned = ahead_z;
  turned.rotation = glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0));
  struct Case {
    const char* what;
    const render::Listener* listener;
    engine::Vec3 at;
    float gain, pan;
  };
  const Case cases[] = {
      {"close by, ahead", &ahead_z, {0, 0, 5}, 1.0f, 0.0f},
      {"twice the full-level distance", &ahead_z, {0, 0, 20}, 0.5f, 0.0f},
      {"fading at the range's end", &ahead_z, {0, 0, 35}, 10.0f / 35.0f * (5.0f / 10.0f), 0.0f},
      {"past the range", &ahead_z, {0, 0, 60}, 0.0f, 0.0f},
      {"to the right, far", &ahead_z, {20, 0, 0}, 0.5f, 1.0f},
      {"the same place, the listener turned round", &turned, {20, 0, 0}, 0.5f, -1.0f},
      {"close on the right: not thrown to one side", &ahead_z, {2, 0, 0}, 1.0f, 0.2f},
  };
  for (const Case& c : cases) {
    const render::Placement placed = render::place(*c.listener, c.at, 40.0f);
    EXPECT_NEAR(placed.gain, c.gain, 1e-4f) << c.what;
    EXPECT_NEAR(placed.pan, c.pan, 1e-4f) << c.what;
  }
  // Without a camera every sound is heard as it is.
  const render::Placement nowhere = render::place(render::Listener{}, {500, 0, 0}, 40.0f);
  EXPECT_FLOAT_EQ(nowhere.gain, 1.0f);
  EXPECT_FLOAT_EQ(nowhere.pan, 0.0f);
}

}  // namespace
