#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

class World;
class Component;
struct HandlerInfo;

/// Calls of components' registered handlers after a scaled delay
/// (frame loop step 5). A call dies with its component.
class DelayedCalls {
 public:
  explicit DelayedCalls(World& world) : world_(world) {}

  /// False (one error line) when the component has no such handler.
  bool schedule(Component& owner, std::string_view method, float delay_seconds,
                float repeat_seconds);
  void cancel(const Component& owner, std::string_view method);
  void cancel_all(const Component& owner);
  bool pending(const Component& owner, std::string_view method) const;
  void run_due();
  std::size_t pending_count() const;

 private:
  struct Entry {
    HandleId owner;
    const HandlerInfo* handler = nullptr;
    double due = 0.0;
    float repeat = 0.0f;
    bool dead = false;
  };

  World& world_;
  std::vector<Entry> entries_;
  bool running_ = false;
};

}  // namespace engine
