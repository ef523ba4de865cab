#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Callbacks posted from any thread, run on the main thread at the start of
/// the next frame.
class MainThreadQueue {
 public:
  void post(std::function<void()> callback);
  /// Runs everything posted so far; callbacks posted while running wait for
  /// the next frame.
  void run_all();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
