#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/sequence/sequence_host.h"

namespace engine {

class Time;

/// A component's handle as the key of its sequences (never 0: generations
/// start at 1).
inline SequenceOwnerKey sequence_key_of(HandleId id) {
  return (static_cast<SequenceOwnerKey>(id.generation) << 32) | id.index;
}

/// The world's side of the scheduler: its clock, component liveness by
/// handle, and the error boundary's log line.
class WorldSequenceHost final : public SequenceHost {
 public:
  explicit WorldSequenceHost(const Time& time) : time_(time) {}

  double now() const override;
  std::int64_t frame() const override;
  bool owner_alive(SequenceOwnerKey owner) const override;
  void report_failure(SequenceOwnerKey owner, std::string_view sequence,
                      std::string_view reason) override;

 private:
  const Time& time_;
};

}  // namespace engine
