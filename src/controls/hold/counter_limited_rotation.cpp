#include "controls/hold/counter_limited_rotation.h"

#include "platform/core/object.h"

// Turns a part by whole steps, using gates rather than its angle to stop it. Both halves can run
// in one frame, and their turns then cancel.
CounterSteps step_counter_limited(engine::Object& part, CounterState state, CounterLimits limits,
                                  bool raise, bool lower, float degrees) {
  CounterSteps steps;
  if (raise && state.hi) {
    // Tested before `C` moves: with upper 880, a step from 880.2 closes the gate yet still leaves
    // C at 882.2.
    state.hi = state.C <= limits.upper;
    state.hi1 = true;
    part.rotate(engine::kRight, degrees);
    state.C += 2.0f;
    steps.raised = true;
  }
  if (lower && state.hi1) {
    state.hi1 = state.C >= limits.lower;
    state.hi = true;
    part.rotate(engine::kRight, -degrees);
    state.C -= 2.0f;
    steps.lowered = true;
  }
  return steps;
}
