/*
 * Drives coroutine sequences from the frame loop. Each entry holds a stack of coroutine handles,
 * and only the innermost one is resumed; when it finishes, its parent continues at once. start()
 * runs the first step immediately, and run_due() later resumes entries whose wait is over. Steps
 * may call back into the scheduler, so ended entries are only marked dead, and sweep() removes
 * them once no pass is active.
 */
#include "platform/sequence/scheduler.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Guards against float accumulation: 60 frames of 1/60 s meet a 1 s wait.
constexpr double kTimeEpsilon = 1e-7;
// Stacks kept for reuse; more than this many ended at once go back to the heap.
constexpr std::size_t kSpareStacks = 256;
}  // namespace

SequenceScheduler::SequenceScheduler(SequenceHost& host) : host_(host) {
  spare_stacks_.reserve(kSpareStacks);
}

// The stacks own their coroutine frames, so entries still waiting must be destroyed here.
SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : entries_) {
    for (auto handle : entry.stack) {
      handle.destroy();
    }
  }
}

void SequenceScheduler::start(const SequenceOwner& owner, Sequence sequence, std::string name) {
  if (!sequence.valid()) {
    return;
  }
  Entry entry;
  entry.owner = owner.sequence_owner_key();
  if (!spare_stacks_.empty()) {
    entry.stack = std::move(spare_stacks_.back());
    spare_stacks_.pop_back();
  }
  entry.stack.push_back(sequence.release());
  entry.name = std::move(name);
  entries_.push_back(std::move(entry));
  // The first step runs at once. Index, not reference: the step may start
  // more sequences and grow the vector.
  const std::size_t index = entries_.size() - 1;
  // While `depth_` is above zero nothing is erased, so the indices held by outer calls stay valid.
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

// Loops because finishing a child or entering one continues in the same frame; only a wait or the
// end leaves the loop.
bool SequenceScheduler::advance_at(std::size_t index) {
  entries_[index].running = true;
  for (;;) {
    Entry& entry = entries_[index];
    if (entry.dead) {
      break;
    }
    if (!host_.owner_alive(entry.owner)) {
      entry.dead = true;
      break;
    }
    Sequence::Handle top = entry.stack.back();
    auto& promise = top.promise();
    // Cleared before each resume, so a step that suspends without setting it reads as `none` and
    // waits for the next frame.
    promise.suspension = Sequence::Suspension::none;
    top.resume();
    // The step may have started sequences: re-read the entry.
    Entry& after = entries_[index];
    // An error in a nested sequence ends the whole stack; the parent is not resumed and cannot
    // catch it.
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        report(after, e.what());
      } catch (...) {
        report(after, "unknown exception");
      }
      after.dead = true;
      break;
    }
    // The step may have stopped its own sequence, in which case its new wait is ignored.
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
        // The exchange clears the promise's copy, leaving the stack as the handle's only owner.
        after.stack.push_back(std::exchange(promise.child, {}));
        continue;  // a nested sequence's first step runs at once
      case Sequence::Suspension::seconds:
        after.frame_wait = false;
        after.resume_at = host_.now() + static_cast<double>(promise.wait_seconds);
        after.suspended_frame = host_.frame();
        after.running = false;
        return true;
      case Sequence::Suspension::frame:
      case Sequence::Suspension::none:
        after.frame_wait = true;
        after.suspended_frame = host_.frame();
        after.running = false;
        return true;
    }
  }
  // `running` must be cleared first, otherwise kill() would put off destroying the frames.
  entries_[index].running = false;
  kill(entries_[index]);
  return false;
}

// Does not erase the entry, so callers can go on looping over `entries_`. A coroutine must not be
// destroyed while it executes, hence the early return for a running one.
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

void SequenceScheduler::report(const Entry& entry, std::string_view reason) {
  host_.report_failure(entry.owner, "sequence " + (entry.name.empty() ? "(unnamed)" : entry.name),
                       reason);
}

void SequenceScheduler::stop_all(const SequenceOwner& owner) {
  const SequenceOwnerKey key = owner.sequence_owner_key();
  for (auto& entry : entries_) {
    if (!entry.dead && entry.owner == key) {
      kill(entry);
    }
  }
}

void SequenceScheduler::stop_named(const SequenceOwner& owner, std::string_view name) {
  const SequenceOwnerKey key = owner.sequence_owner_key();
  for (auto& entry : entries_) {
    if (!entry.dead && entry.owner == key && entry.name == name) {
      kill(entry);
    }
  }
}

void SequenceScheduler::run_due() {
  const double now = host_.now();
  const std::int64_t frame = host_.frame();
  // Sequences started during this pass already ran their first step.
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    // An entry that suspended in this frame is skipped, so even wait(0) lasts until the next one.
    // A wait of 0.5 s begun at 2.0 s resumes in the first later frame whose time reaches 2.5 s,
    // within the tolerance.
    if (entry.dead || entry.suspended_frame >= frame) {
      continue;
    }
    if (!host_.owner_alive(entry.owner)) {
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

// Call only at depth zero, since erasing shifts the remaining entries. Their order is kept.
void SequenceScheduler::sweep() {
  for (auto& entry : entries_) {
    if (entry.dead && !entry.running) {
      for (auto handle : entry.stack) {
        handle.destroy();
      }
      // Clearing keeps the capacity, which is what makes the stack worth reusing in start().
      entry.stack.clear();
      if (spare_stacks_.size() < kSpareStacks && entry.stack.capacity() > 0) {
        spare_stacks_.push_back(std::move(entry.stack));
      }
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
  needs_sweep_ = false;
}

// Dead entries can remain until the next sweep, so they are left out of the count. With a null
// owner the key is not compared.
std::size_t SequenceScheduler::running_count(const SequenceOwner* owner) const {
  const SequenceOwnerKey key = owner != nullptr ? owner->sequence_owner_key() : 0;
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const Entry& e) { return !e.dead && (owner == nullptr || e.owner == key); }));
}

std::size_t SequenceScheduler::running_count(const SequenceOwner& owner,
                                             std::string_view name) const {
  const SequenceOwnerKey key = owner.sequence_owner_key();
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return !e.dead && e.owner == key && e.name == name; }));
}

}  // namespace engine
