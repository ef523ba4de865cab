#pragma once

#include <string>

#include "platform/core/handle.h"

namespace engine {
class Text;
}  // namespace engine

/// The level timer the road level director and the house level handler both
/// run: eight minutes, counted down in scaled time and shown on a label.
namespace level_timer {

inline constexpr float kLevelSeconds = 480.0f;
inline constexpr int kLevelMinutes = 8;

/// A controller's timer fields, under their own names there.
struct Fields {
  float& m_leftTime;
  int& m_startingMinutes;
  int& m_seconds;
  bool& m_startTimer;
};

/// Sets the timer to a full eight minutes; whether it runs is left as it is.
void reset(Fields timer);

/// The label for `minutes` and `seconds` left: two digits each around ":"
/// ("07:59"), more digits where the minutes need them.
std::string running_text(int minutes, int seconds);
/// The label once the time has run out.
inline constexpr const char* kExpiredText = "00 : 00";

/// One frame of `delta_seconds` scaled seconds. Does nothing unless the timer
/// runs and has time left; otherwise takes the time off, updates minutes and
/// seconds, writes `label` (the controller's `m_timerLabel`) and, when the time
/// is up, shows "00 : 00" and stops the timer. True on the frame it runs out.
/// An expired timer stays expired: setting m_startTimer again does nothing.
bool run_frame(Fields timer, float delta_seconds, const engine::Ref<engine::Text>& label);

}  // namespace level_timer
