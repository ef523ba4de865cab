#include "platform/sequence/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/error_boundary.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

namespace {
// Guards against float accumulation: 60 frames of 1/60 s meet a 1 s wait.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

SequenceScheduler::SequenceScheduler(World& world) : world_(world) {}

SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : entries_) {
    for (auto handle : entry.stack) {
      handle.destroy();
    }
  }
}

void SequenceScheduler::start(Component& owner, Sequence sequence, std::string name) {
  if (!sequence.valid()) {
    return;
  }
  if (!owner.object().active_in_hierarchy()) {
    report_callback_error(&owner, "start sequence " + name, "its object is inactive");
    return;
  }
  Entry entry;
  entry.owner = owner.handle_id();
  entry.stack.push_back(sequence.release());
  entry.name = std::move(name);
  entries_.push_back(std::move(entry));
  // The first step runs at once. Index, not reference: the step may start
  // more sequences and grow the vector.
  const std::size_t index = entries_.size() - 1;
  ++depth_;
  const bool still_running = advance_at(index);
  --depth_;
  if (!still_running) {
    needs_sweep_ = true;
  }
  if (depth_ == 0 && needs_sweep_) {
    sweep();
  }
}

bool SequenceScheduler::advance_at(std::size_t index) {
  entries_[index].running = true;
  for (;;) {
    Entry& entry = entries_[index];
    if (entry.dead) {
      break;
    }
    Component* owner = component_handles().get(entry.owner);
    if (owner == nullptr) {
      entry.dead = true;
      break;
    }
    Sequence::Handle top = entry.stack.back();
    auto& promise = top.promise();
    promise.suspension = Sequence::Suspension::none;
    top.resume();
    // The step may have started sequences: re-read the entry.
    Entry& after = entries_[index];
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        report_callback_error(component_handles().get(after.owner),
                              "sequence " + (after.name.empty() ? "(unnamed)" : after.name),
                              e.what());
      } catch (...) {
        report_callback_error(component_handles().get(after.owner),
                              "sequence " + (after.name.empty() ? "(unnamed)" : after.name),
                              "unknown exception");
      }
      after.dead = true;
      break;
    }
    if (after.dead) {
      break;
    }
    if (top.done()) {
      top.destroy();
      after.stack.pop_back();
      if (after.stack.empty()) {
        after.dead = true;
        break;
      }
      continue;  // the parent goes on in the same frame
    }
    switch (promise.suspension) {
      case Sequence::Suspension::child:
        after.stack.push_back(std::exchange(promise.child, {}));
        continue;  // a nested sequence's first step runs at once
      case Sequence::Suspension::seconds:
        after.frame_wait = false;
        after.resume_at = world_.time().time() + static_cast<double>(promise.wait_seconds);
        after.suspended_frame = world_.time().frame_count();
        after.running = false;
        return true;
      case Sequence::Suspension::frame:
      case Sequence::Suspension::none:
        after.frame_wait = true;
        after.suspended_frame = world_.time().frame_count();
        after.running = false;
        return true;
    }
  }
  entries_[index].running = false;
  kill(entries_[index]);
  return false;
}

void SequenceScheduler::kill(Entry& entry) {
  entry.dead = true;
  needs_sweep_ = true;
  if (entry.running) {
    return;  // destroyed once its current step returns
  }
  for (auto handle : entry.stack) {
    handle.destroy();
  }
  entry.stack.clear();
}

void SequenceScheduler::stop_all(const Component& owner) {
  for (auto& entry : entries_) {
    if (!entry.dead && entry.owner == owner.handle_id()) {
      kill(entry);
    }
  }
}

void SequenceScheduler::stop_named(const Component& owner, std::string_view name) {
  for (auto& entry : entries_) {
    if (!entry.dead && entry.owner == owner.handle_id() && entry.name == name) {
      kill(entry);
    }
  }
}

void SequenceScheduler::run_due() {
  const double now = world_.time().time();
  const std::int64_t frame = world_.time().frame_count();
  // Sequences started during this pass already ran their first step.
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.dead || entry.suspended_frame >= frame) {
      continue;
    }
    if (component_handles().get(entry.owner) == nullptr) {
      kill(entry);
      continue;
    }
    if (!entry.frame_wait && now + kTimeEpsilon < entry.resume_at) {
      continue;
    }
    advance_at(i);
  }
  --depth_;
  if (depth_ == 0 && needs_sweep_) {
    sweep();
  }
}

void SequenceScheduler::sweep() {
  for (auto& entry : entries_) {
    if (entry.dead && !entry.running) {
      for (auto handle : entry.stack) {
        handle.destroy();
      }
      entry.stack.clear();
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
  needs_sweep_ = false;
}

std::size_t SequenceScheduler::running_count(const Component* owner) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && (owner == nullptr || e.owner == owner->handle_id());
      }));
}

std::size_t SequenceScheduler::running_count(const Component& owner, std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const Entry& e) { return !e.dead && e.owner == owner.handle_id() && e.name == name; }));
}

}  // namespace engine
