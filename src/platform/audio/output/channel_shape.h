#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace render {

/// Mixer channels: enough for a level's music, voices, effects and every
/// machine's layers at once.
inline constexpr int kMixerChannels = 48;

/// What the device's thread needs to play one channel at its own pitch and
/// pan. The clip and the loop are set before the channel's effect is
/// registered; pitch and the two sides' gains are changed by the main thread
/// while it plays.
struct ChannelShape {
  const std::int16_t* samples = nullptr;  // the clip, interleaved stereo
  std::size_t frames = 0;
  bool loop = false;
  double at = 0.0;  // frames into the clip; the device's thread only
  std::atomic<float> pitch{1.0f};
  std::atomic<float> left{1.0f};
  std::atomic<float> right{1.0f};
};

/// Fills `out` (interleaved 16-bit stereo, `bytes` long) from the shape's
/// clip, read at its pitch from where the last call ended, with each side at
/// its gain. Past the end of a clip that does not loop it writes silence.
void fill_shaped(ChannelShape& shape, std::int16_t* out, std::size_t bytes);

/// Gains that put a sound at `pan` (-1 left .. 1 right) with the centre at
/// full level on both sides.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};
StereoGain pan_gain(float pan);

}  // namespace render
