#pragma once
// Timed sequences: C++20 coroutines owned by the script that starts them.
//
//   Sequence Blink() {
//     co_await Wait(0.5f);   // half a second of scaled game time
//     co_await NextFrame();  // one frame
//   }
//   StartSequence(Blink());
//
// A sequence runs at once up to its first co_await; every suspension lasts at
// least until the next frame. Waits count scaled time, so they stall while the
// time scale is 0. A sequence ends with its object (destruction or
// deactivation) and never resumes into a destroyed one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace rc {

class Sequence {
 public:
  struct promise_type {
    double wake_time = 0.0;        // scaled time at which it may resume
    std::uint64_t wake_frame = 0;  // first frame it may resume in
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
double SequenceClock();
std::uint64_t SequenceFrame();
}  // namespace detail

struct WaitAwaiter {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wake_time = detail::SequenceClock() + seconds;
    h.promise().wake_frame = detail::SequenceFrame() + 1;
  }
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wake_time = detail::SequenceClock();
    h.promise().wake_frame = detail::SequenceFrame() + 1;
  }
  void await_resume() const noexcept {}
};

// Suspends for `seconds` of scaled game time.
inline WaitAwaiter Wait(float seconds) { return WaitAwaiter{seconds}; }
// Suspends until the next frame.
inline NextFrameAwaiter NextFrame() { return NextFrameAwaiter{}; }

}  // namespace rc
