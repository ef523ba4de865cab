/*
 * Runs batches on one worker thread in lock-step with the caller: a non-null batch pointer means
 * work is waiting or running, and the worker resets it to null to release `deliver`.
 */
#include "platform/ads_sdk/callback_thread.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace ads_sdk {

CallbackThread::CallbackThread() : thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackThread::deliver(std::vector<std::function<void()>>& batch) {
  if (batch.empty()) {
    return;
  }
  std::unique_lock lock(mutex_);
  batch_ = &batch;
  wake_.notify_all();
  finished_.wait(lock, [this] { return batch_ == nullptr; });
}

void CallbackThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || batch_ != nullptr; });
    // Tests the batch and not the stop flag, so a batch handed over before the stop is still run.
    if (batch_ == nullptr) {
      return;  // stopping with nothing left to deliver
    }
    // The caller is blocked in `deliver`, so the batch stays put while its callbacks run unlocked.
    std::vector<std::function<void()>>& batch = *batch_;
    lock.unlock();
    for (auto& callback : batch) {
      // A callback that throws must not take the thread (and the process) down.
      try {
        callback();
      } catch (const std::exception& e) {
        engine::log().error(std::string("ad network callback failed: ") + e.what());
      } catch (...) {
        engine::log().error("ad network callback failed: unknown exception");
      }
    }
    lock.lock();
    batch_ = nullptr;
    finished_.notify_all();
  }
}

}  // namespace ads_sdk
