/*
 * Resamples a stereo clip into the device's buffer, carrying the fractional read position from one
 * call to the next, and turns a pan into the two side gains.
 */
#include "platform/audio/output/channel_shape.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

std::int16_t clipped(float value) {
  return static_cast<std::int16_t>(std::clamp(value, -32768.0f, 32767.0f));
}

}  // namespace

void fill_shaped(ChannelShape& shape, std::int16_t* out, std::size_t bytes) {
  const std::size_t count = bytes / (2 * sizeof(std::int16_t));
  // Pitch and gains are read once per call, so a change made meanwhile is heard from the next
  // buffer.
  const float pitch = shape.pitch.load(std::memory_order_relaxed);
  const float left = shape.left.load(std::memory_order_relaxed);
  const float right = shape.right.load(std::memory_order_relaxed);
  const auto frames = static_cast<double>(shape.frames);
  for (std::size_t i = 0; i < count; ++i) {
    // Wraps before the end test below, or a loop would fall silent; an empty clip is left out
    // because fmod by zero gives NaN.
    if (shape.at >= frames && shape.loop && frames > 0.0) {
      shape.at = std::fmod(shape.at, frames);
    }
    if (shape.samples == nullptr || shape.at >= frames) {
      out[2 * i] = 0;
      out[2 * i + 1] = 0;
      continue;
    }
    // Straight-line interpolation between the two nearest frames.
    const auto first = static_cast<std::size_t>(shape.at);
    const auto fraction = static_cast<float>(shape.at - static_cast<double>(first));
    std::size_t second = first + 1;
    // At 99.5 in a 100-frame clip, a loop blends frame 99 with frame 0; otherwise frame 99 is
    // repeated, which avoids reading past the end.
    if (second >= shape.frames) {
      second = shape.loop ? 0 : first;
    }
    const std::int16_t* a = shape.samples + 2 * first;
    const std::int16_t* b = shape.samples + 2 * second;
    const float l = static_cast<float>(a[0]) + (static_cast<float>(b[0] - a[0])) * fraction;
    const float r = static_cast<float>(a[1]) + (static_cast<float>(b[1] - a[1])) * fraction;
    out[2 * i] = clipped(l * left);
    out[2 * i + 1] = clipped(r * right);
    shape.at += pitch;
  }
}

StereoGain pan_gain(float pan) {
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  // Only the far side is lowered: pan 0.5 gives left 0.5 and right 1.
  return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

}  // namespace render
