#pragma once
// Sequences: behaviour spread over time, written as C++20 coroutines owned by a component.
//
//   Sequence Blink() {
//     co_await Wait(2.0f);   // game seconds
//     co_await NextFrame();
//     co_await Other();      // runs a nested sequence to its end
//   }
//   StartSequence(Blink());  // runs at once up to the first wait
//
// A sequence ends when its component is destroyed, when its object is deactivated, or on
// StopAllSequences(). An exception thrown inside a sequence is logged and ends it.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace dw {

class Sequence {
 public:
  struct promise_type {
    enum class WaitKind : unsigned char { None, Seconds, Frame, Until, Child };
    WaitKind wait = WaitKind::None;
    float resumeAt = 0;          // game time, for Seconds
    long long suspendFrame = 0;  // frame in which the wait began
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;  // nested sequence being awaited
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  [[nodiscard]] bool Done() const { return !h_ || h_.done(); }
  // Resumes the innermost awaited step if its wait is over. Returns true while unfinished.
  bool Tick(float now, long long frame);
  // Runs the first steps at once, up to the first wait.
  bool Begin(long long frame);

  // co_await of a nested sequence: the caller resumes when the nested one finishes.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Current frame and time, read by the awaitables (set by the frame loop).
struct SequenceClock {
  static float Now();
  static long long Frame();
};

struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::promise_type::WaitKind::Seconds;
    h.promise().resumeAt = SequenceClock::Now() + seconds;
    h.promise().suspendFrame = SequenceClock::Frame();
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::promise_type::WaitKind::Frame;
    h.promise().suspendFrame = SequenceClock::Frame();
  }
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, testing once per frame (first test on the next frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept {
    h.promise().wait = Sequence::promise_type::WaitKind::Until;
    h.promise().until = std::move(predicate);
    h.promise().suspendFrame = SequenceClock::Frame();
  }
  void await_resume() const noexcept {}
};

}  // namespace dw
