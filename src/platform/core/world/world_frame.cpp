// The frame: World::step and its phases, and the per-hook lists they walk.

#include <cmath>
#include <limits>

#include "platform/core/error_boundary.h"
#include "platform/core/world/delayed_calls.h"
#include "platform/core/world/world.h"
#include "platform/sequence/scheduler.h"

namespace engine {

namespace {
// More physics steps than this in one frame are dropped rather than run late.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

// The order of the phases matters. Time advances first so that every later phase reads this
// frame's delta, and queued destruction comes after all the hooks, so an object a hook queues for
// destruction still exists for the rest of the frame's hooks.
void World::step(float real_seconds) {
  if (frame_observer_ != nullptr) {
    frame_observer_->frame_begins(*this);
  }
  begin_frame(real_seconds);
  run_main_thread_callbacks();
  deliver_pointer_events();
  run_physics_steps();
  run_frame_hooks();
  run_sequences_and_delayed_calls();
  run_late_frame_hooks();
  finish_loads_and_destruction();
  end_frame_for_services();
  if (frame_observer_ != nullptr) {
    frame_observer_->frame_ended(*this);
  }
}

// Discards the part of a step carried over from earlier frames, so the next physics step needs a
// full step of new time.
void World::restart_physics_clock() {
  time_.physics_accumulator_ = 0.0;
}

// A frame with unusable input still counts: NaN, infinite or negative seconds become zero, so the
// clocks stand still while the frame number goes up.
void World::begin_frame(float real_seconds) {
  if (!std::isfinite(real_seconds) || real_seconds < 0.0f) {
    real_seconds = 0.0f;
  }
  // Scaled in double: a huge frame at the top scale must not become infinite
  // seconds, which would turn every time that follows into NaN.
  const double scaled = static_cast<double>(real_seconds) * time_.time_scale_;
  // The negated comparison also catches NaN, which a plain greater-than test would let through.
  if (!(scaled <= static_cast<double>(std::numeric_limits<float>::max()))) {
    real_seconds = 0.0f;
  }
  time_.unscaled_delta_time_ = real_seconds;
  time_.delta_time_ = real_seconds * time_.time_scale_;
  time_.time_ += static_cast<double>(time_.delta_time_);
  time_.real_time_ += static_cast<double>(real_seconds);
  ++time_.frame_count_;
}

void World::run_main_thread_callbacks() {
  main_thread_.run_all();
}

// Turns variable frame time into fixed steps by accumulating it. If the step were 0.02 s, a frame
// of 0.05 s would run two steps and leave 0.01 s for the next frame.
void World::run_physics_steps() {
  constexpr double step = Time::kPhysicsStep;
  time_.physics_accumulator_ += static_cast<double>(time_.delta_time_);
  int steps = 0;
  // The small tolerance lets a sum that rounding left just short of a step still count as one; the
  // accumulator can then end very slightly below zero.
  while (time_.physics_accumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
    time_.physics_accumulator_ -= step;
    ++steps;
    // Repeated before each step, so a component enabled by the previous step gets its started hook
    // before its first physics hook.
    run_pending_starts();
    run_physics_step();
  }
  // When the cap was hit, at most one step of backlog is carried over. A frame worth 20 steps runs
  // 8 and keeps 1 of the other 12, so one slow frame can't burden those that follow.
  if (steps == kMaxPhysicsStepsPerFrame && time_.physics_accumulator_ > step) {
    time_.physics_accumulator_ = step;
  }
}

void World::run_physics_step() {
  // Raised around both the component hooks and the stepper, so code called from either can tell it
  // is inside a physics step.
  time_.in_physics_step_ = true;
  run_hook_list(physics_list_, &Component::physics_slot_, "physics step",
                [](Component& c) { c.on_physics_step(); });
  if (physics_stepper_ != nullptr) {
    physics_stepper_->step_physics(*this, Time::kPhysicsStep);
  }
  time_.in_physics_step_ = false;
}

void World::run_frame_hooks() {
  run_pending_starts();
  run_hook_list(frame_list_, &Component::frame_slot_, "frame", [](Component& c) { c.on_frame(); });
}

void World::run_sequences_and_delayed_calls() {
  sequences_->run_due();
  delayed_calls_->run_due();
}

void World::run_late_frame_hooks() {
  run_hook_list(late_list_, &Component::late_slot_, "late frame",
                [](Component& c) { c.on_late_frame(); });
  // Services get their turn only once every late hook has run, so they see the final state those
  // hooks left.
  for (Service* service : service_order_) {
    service->after_late_frame(*this);
  }
}

void World::finish_loads_and_destruction() {
  // Loads finish first, so whatever has been queued for destruction by then still goes in this
  // same frame.
  scenes_.finish_loads();
  run_queued_destruction();
}

void World::end_frame_for_services() {
  for (Service* service : service_order_) {
    service->end_of_frame(*this);
  }
}

// Hook lists.

template <class F>
void World::run_hook_list(HookList& list, std::int32_t Component::*slot, const char* name,
                          F&& hook) {
  // Components added meanwhile wait for the next frame.
  const std::size_t count = list.entries.size();
  // Walks by index and rereads the entry each time, because a hook may append to the list and make
  // the vector reallocate. Entries removed during the walk are null and skipped.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list.entries[i];
    if (component != nullptr && component->live_) {
      guarded(component, name, [&] { hook(*component); });
    }
  }
  // Holes are closed only after the walk; doing it earlier would shift entries under the loop
  // index and make it skip some.
  compact(list, slot);
}

// A negative slot means the component is not in the list, so adding it twice changes nothing.
void World::add_to_list(HookList& list, std::int32_t& slot, Component& component) {
  if (slot >= 0) {
    return;
  }
  slot = static_cast<std::int32_t>(list.entries.size());
  list.entries.push_back(&component);
}

void World::remove_from_list(HookList& list, std::int32_t& slot) {
  if (slot < 0) {
    return;
  }
  // The entry is nulled and not erased, which keeps the other components' slots correct and a walk
  // in progress on course.
  list.entries[static_cast<std::size_t>(slot)] = nullptr;
  ++list.holes;
  slot = -1;
}

// Closes the holes while keeping the order, and rewrites the slot of each survivor. With entries
// A, null, C, the slot of C goes from 2 to 1 and the size drops to 2.
void World::compact(HookList& list, std::int32_t Component::*slot) {
  if (list.holes == 0) {
    return;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (Component* component = list.entries[i]) {
      list.entries[kept] = component;
      component->*slot = static_cast<std::int32_t>(kept);
      ++kept;
    }
  }
  list.entries.resize(kept);
  list.holes = 0;
}

}  // namespace engine
