#include "platform/core/main_thread_queue.h"

#include "platform/core/error_boundary.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

void MainThreadQueue::run_all() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
      return;
    }
    // Swap keeps both buffers' capacity, so a steady stream allocates nothing.
    running_.swap(pending_);
  }
  for (auto& callback : running_) {
    guarded(nullptr, "main-thread callback", callback);
  }
  running_.clear();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
