// Timed sequences as C++20 coroutines. A sequence is a member function returning Task
// that awaits WaitSeconds (game time), WaitRealtime, NextFrame or EndOfFrame; the
// engine's scheduler resumes it. Each wait counts from the moment the previous one was
// due, so a chain of waits adds up exactly, whatever the frame length.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace pf {

class Scheduler;
using RoutineId = uint64_t;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame };

class Task {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double due = 0;            // clock value (game or real) at which to resume
    uint64_t suspendFrame = 0;  // never resumed in the frame it suspended in
    double baseGame = 0, baseReal = 0;  // where the next wait counts from
    Scheduler* scheduler = nullptr;     // the one that runs it, set when it starts
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
// Fills the promise's wait fields; the sequence's scheduler knows the clocks.
void suspend_on(Task::promise_type& p, WaitKind kind, double seconds);
}

struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::suspend_on(h.promise(), WaitKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::suspend_on(h.promise(), WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::suspend_on(h.promise(), WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::suspend_on(h.promise(), WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

}  // namespace pf
