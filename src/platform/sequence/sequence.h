#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/sequence/frame_pool.h"

namespace engine {

/// A timed sequence: a coroutine of a component that runs steps separated by
/// `co_await wait(seconds)` (scaled time) and `co_await next_frame()`, and
/// can `co_await` another sequence to run it to its end.
class Sequence {
 public:
  enum class Suspension { none, seconds, frame, child };

  struct promise_type {
    Suspension suspension = Suspension::none;
    float wait_seconds = 0.0f;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // The scheduler runs the first step when the sequence is started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Frames are reused (see frame_pool.h).
    static void* operator new(std::size_t size) { return allocate_sequence_frame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      free_sequence_frame(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

  /// `co_await some_sequence();` runs it as a nested step list.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent) noexcept {
      parent.promise().suspension = Suspension::child;
      parent.promise().child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  void reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

/// Suspends for `seconds` of scaled time (at least until the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().suspension = Sequence::Suspension::seconds;
    h.promise().wait_seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().suspension = Sequence::Suspension::frame;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
  return WaitSeconds{seconds};
}
inline NextFrame next_frame() {
  return NextFrame{};
}

}  // namespace engine
