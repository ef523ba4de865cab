/*
 * Turns the pairs seen in one step into events by comparing them with the pairs still running from
 * the step before. The order of calls is begin_step, observe for the contact points, then
 * end_step. Pairs are keyed by the registration serials of their two colliders, and both lists are
 * kept sorted by that key so that one pass can compare them.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/colliders/collider.h"

namespace engine {

// An unregistered collider reports serial 0, so the zero test keeps a default-made side from
// matching one.
bool ContactSide::current() const {
  const Collider* target = collider.get();
  return target != nullptr && serial != 0 && target->physics_serial() == serial;
}

ContactTracker::ContactTracker() {
  seen_.reserve(kReservedPairs);
  pairs_.reserve(kReservedPairs);
  next_.reserve(kReservedPairs);
  events_.reserve(kReservedPairs);
}

void ContactTracker::begin_step() {
  seen_.clear();
  events_.clear();
}

void ContactTracker::observe(const Collider& a, const Collider& b, bool trigger, bool touching,
                             Vec3 point) {
  const Collider* low = &a;
  const Collider* high = &b;
  // Ordering by serial makes (a, b) and (b, a) the same pair: serials 7 and 3 give a key with 3 in
  // the high half and 7 in the low half.
  if (high->physics_serial() < low->physics_serial()) {
    std::swap(low, high);
  }
  const std::uint64_t key =
      (static_cast<std::uint64_t>(low->physics_serial()) << 32) | high->physics_serial();
  // Points of one manifold arrive together; keep one entry for them.
  if (!seen_.empty() && seen_.back().key == key) {
    seen_.back().touching = seen_.back().touching || touching;
    return;
  }
  Pair pair;
  pair.key = key;
  pair.a = {Ref<Collider>::from_id(low->handle_id()), low->physics_serial()};
  pair.b = {Ref<Collider>::from_id(high->handle_id()), high->physics_serial()};
  pair.trigger = trigger;
  pair.touching = touching;
  pair.point = point;
  seen_.push_back(pair);
}

void ContactTracker::end_step() {
  // Points of one pair need not arrive in a row, so duplicates may remain; sorting puts them side
  // by side.
  std::sort(seen_.begin(), seen_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // One entry per pair: touching if any of its points touches.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    if (kept > 0 && seen_[kept - 1].key == seen_[i].key) {
      seen_[kept - 1].touching = seen_[kept - 1].touching || seen_[i].touching;
      continue;
    }
    seen_[kept++] = seen_[i];
  }
  seen_.resize(kept);

  next_.clear();
  auto emit = [this](ContactKind kind, const Pair& pair) {
    events_.push_back({kind, pair.a, pair.b, pair.point});
  };
  std::size_t old_index = 0;
  std::size_t new_index = 0;
  // Merges the two sorted lists. With running keys 3, 5 and seen keys 5, 9, pair 3 is gone, 5 goes
  // on and 9 is new.
  while (old_index < pairs_.size() || new_index < seen_.size()) {
    const bool old_left = old_index < pairs_.size();
    const bool new_left = new_index < seen_.size();
    if (old_left && (!new_left || pairs_[old_index].key < seen_[new_index].key)) {
      const Pair& gone = pairs_[old_index++];
      if (gone.trigger) {
        emit(ContactKind::trigger_end, gone);
      }
    } else if (new_left && (!old_left || seen_[new_index].key < pairs_[old_index].key)) {
      const Pair& fresh = seen_[new_index++];
      // A near pair that does not touch is not stored, so it still counts as new when it touches
      // in a later step.
      if (fresh.touching) {
        emit(fresh.trigger ? ContactKind::trigger_begin : ContactKind::collision_begin, fresh);
        next_.push_back(fresh);
      }
    } else {
      // The old entry is carried on with only its point refreshed; it stays even if no point
      // touches now.
      Pair running = pairs_[old_index++];
      running.point = seen_[new_index++].point;
      if (running.trigger) {
        emit(ContactKind::trigger_persist, running);
      }
      next_.push_back(running);
    }
  }
  pairs_.swap(next_);
}

void ContactTracker::forget(std::uint32_t serial) {
  // Erasing keeps the order that end_step's merge relies on. The event list is left alone, so this
  // may run while events are being delivered.
  std::erase_if(pairs_, [serial](const Pair& pair) {
    return pair.a.serial == serial || pair.b.serial == serial;
  });
}

}  // namespace engine
