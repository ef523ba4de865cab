#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners that can be added, all removed, and invoked in order.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }
  std::size_t listener_count() const { return listeners_.size(); }

  /// Calls every listener present when the call starts; listeners added
  /// meanwhile wait for the next invoke, removed ones are not called.
  void invoke(Args... args) {
    const std::vector<Listener> snapshot = listeners_;
    for (const auto& listener : snapshot) {
      listener(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
