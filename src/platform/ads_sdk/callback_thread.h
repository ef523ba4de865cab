#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ads_sdk {

/// The network's own thread: every callback to the game runs on it, as a real
/// network's SDK calls back from a thread of its own. `deliver` blocks until
/// the batch has run, so what the callbacks post reaches the game's
/// main-thread queue in the same frame, and a headless run stays repeatable.
class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  /// Runs `batch` on the thread, in order, and returns when all have run.
  void deliver(std::vector<std::function<void()>>& batch);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::function<void()>>* batch_ = nullptr;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ads_sdk
