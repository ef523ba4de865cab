#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sequence/sequence.h"
#include "platform/sequence/sequence_host.h"

namespace engine {

/// Runs the timed sequences of every owner (frame loop step 5). It knows its
/// owners only by key and asks its host for the clock and their liveness.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(SequenceHost& host);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Starts `sequence` for `owner` and runs its first step at once.
  /// The caller checks that the owner may run sequences now.
  void start(const SequenceOwner& owner, Sequence sequence, std::string name = {});
  void stop_all(const SequenceOwner& owner);
  void stop_named(const SequenceOwner& owner, std::string_view name);
  /// Resumes every sequence whose wait is over.
  void run_due();
  /// Running sequences, of one owner or of all.
  std::size_t running_count(const SequenceOwner* owner = nullptr) const;
  std::size_t running_count(const SequenceOwner& owner, std::string_view name) const;

 private:
  struct Entry {
    SequenceOwnerKey owner = 0;
    std::vector<Sequence::Handle> stack;  // innermost nested sequence last
    std::string name;
    double resume_at = 0.0;
    std::int64_t suspended_frame = 0;
    bool frame_wait = false;
    bool dead = false;
    bool running = false;
  };

  /// Runs steps until the sequence waits or ends; false when it has ended.
  bool advance_at(std::size_t index);
  void kill(Entry& entry);
  void sweep();
  void report(const Entry& entry, std::string_view reason);

  SequenceHost& host_;
  std::vector<Entry> entries_;
  // Emptied stacks of swept entries, capacity kept, for the next starts.
  std::vector<std::vector<Sequence::Handle>> spare_stacks_;
  bool needs_sweep_ = false;
  int depth_ = 0;
};

}  // namespace engine
