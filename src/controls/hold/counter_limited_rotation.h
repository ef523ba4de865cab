#pragma once

namespace engine {
class Object;
}

/// The gates of a part whose travel is bounded by a step counter rather than an
/// angle: `C` moves by 2 per 0.4-degree step, so it counts fifths of a degree.
struct CounterLimits {
  float upper;  // raising is allowed again while C <= upper
  float lower;  // lowering is allowed again while C >= lower
};

/// The counter state of one component instance.
struct CounterState {
  float& C;
  bool& hi;   // raising allowed
  bool& hi1;  // lowering allowed
};

/// What one frame did.
struct CounterSteps {
  bool raised = false;
  bool lowered = false;
};

/// One frame of a counter-limited part: the raise half (flag 1), then the lower
/// half (flag 2). The step that closes a gate is still taken, so the counter
/// ends one step past its threshold.
CounterSteps step_counter_limited(engine::Object& part, CounterState state, CounterLimits limits,
                                  bool raise, bool lower, float degrees);
