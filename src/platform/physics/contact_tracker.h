#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Collider;

enum class ContactKind : std::uint8_t {
  trigger_begin,
  trigger_persist,
  trigger_end,
  collision_begin
};

/// One collider of a contact, with the registration it had when seen.
struct ContactSide {
  Ref<Collider> collider;
  std::uint32_t serial = 0;

  /// False once the collider stopped or was registered anew.
  bool current() const;
};

struct ContactEvent {
  ContactKind kind = ContactKind::trigger_begin;
  ContactSide a;
  ContactSide b;
  Vec3 point{0.0f};  ///< world metres
};

/// Which pairs of colliders touch, step by step, and what changed: a new
/// touching pair begins, a kept trigger pair persists, a trigger pair that
/// is no longer seen ends. Pairs of a collider that stops are forgotten
/// without an end. Vectors are reused, so a steady step allocates nothing.
class ContactTracker {
 public:
  /// Room for this many pairs from the start, so that contacts piling up
  /// during play do not grow the lists in the middle of a level.
  static constexpr std::size_t kReservedPairs = 256;
  ContactTracker();

  /// Starts the list of pairs seen in this step.
  void begin_step();
  /// A pair seen this step. `touching` is false for a pair that Bullet still
  /// keeps within its contact margin: it keeps a running contact but starts none.
  void observe(const Collider& a, const Collider& b, bool trigger, bool touching, Vec3 point);
  /// Compares with the previous step and fills events(), in pair order.
  void end_step();

  const std::vector<ContactEvent>& events() const { return events_; }
  /// Drops the pairs of a collider registration without any event.
  void forget(std::uint32_t serial);
  std::size_t pair_count() const { return pairs_.size(); }

 private:
  struct Pair {
    std::uint64_t key = 0;
    ContactSide a;  // lower serial
    ContactSide b;
    bool trigger = false;
    bool touching = false;
    Vec3 point{0.0f};
  };

  std::vector<Pair> seen_;
  std::vector<Pair> pairs_;
  std::vector<Pair> next_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine
