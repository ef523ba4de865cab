#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A key naming the owner of running sequences. The host hands them out and
/// answers whether the owner still exists; 0 names no owner.
using SequenceOwnerKey = std::uint64_t;

/// Something that can own timed sequences (a component): its key.
class SequenceOwner {
 public:
  virtual SequenceOwnerKey sequence_owner_key() const = 0;

 protected:
  SequenceOwner() = default;
  SequenceOwner(const SequenceOwner&) = default;
  SequenceOwner& operator=(const SequenceOwner&) = default;
  ~SequenceOwner() = default;
};

/// What the scheduler needs from the world that runs it: the clock, whether
/// an owner is still alive, and where a failed step is reported.
class SequenceHost {
 public:
  /// Scaled seconds since the start.
  virtual double now() const = 0;
  /// Frames run so far.
  virtual std::int64_t frame() const = 0;
  virtual bool owner_alive(SequenceOwnerKey owner) const = 0;
  /// One error line naming the owner, the sequence and the reason.
  virtual void report_failure(SequenceOwnerKey owner, std::string_view sequence,
                              std::string_view reason) = 0;

 protected:
  ~SequenceHost() = default;
};

}  // namespace engine
