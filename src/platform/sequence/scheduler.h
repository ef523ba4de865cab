#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {

class World;
class Component;

/// Runs the timed sequences of every component (frame loop step 5).
class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Starts `sequence` for `owner` and runs its first step at once.
  void start(Component& owner, Sequence sequence, std::string name = {});
  void stop_all(const Component& owner);
  void stop_named(const Component& owner, std::string_view name);
  /// Resumes every sequence whose wait is over.
  void run_due();
  /// Running sequences, of one owner or of all.
  std::size_t running_count(const Component* owner = nullptr) const;
  std::size_t running_count(const Component& owner, std::string_view name) const;

 private:
  struct Entry {
    HandleId owner;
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

  World& world_;
  std::vector<Entry> entries_;
  bool needs_sweep_ = false;
  int depth_ = 0;
};

}  // namespace engine
