#pragma once
// Routines: sequences with waits, written as C++20 coroutines and owned by
// the behaviour that starts them.
//
//   Routine Splash::Sequence() {
//     co_await waitSeconds(1.0f);       // game time: stands still at time scale 0
//     co_await waitRealSeconds(2.0f);   // real time: runs on while paused
//     co_await FadeOut();               // a nested routine, awaited to its end
//   }
//
// Rules: take parameters by value (the frame outlives the caller), never make
// a capturing lambda a coroutine, and re-check handles after every wait.
// A routine runs synchronously up to its first wait when started; it stops
// when its owner's object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;

/// Identifies a started routine; reads as finished once it has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

struct Wait {
  enum class Kind { None, NextFrame, FixedStep, GameSeconds, RealSeconds, Until, While, Routine, EndOfFrame };
  Kind kind = Kind::None;
  double seconds = 0;  ///< for the timed kinds: how long, turned into a deadline when set
  std::function<bool()> predicate;
  uint64_t routine = 0;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    uint64_t entry = 0;  ///< the scheduler's id for this routine

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }

  /// Hands the coroutine frame to the scheduler.
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it nested in the awaiting one, to its end.
  struct Nested {
    Handle child;
    uint64_t childId = 0;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Nested operator co_await() && { return Nested{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// Awaitable that records what the routine waits for.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
WaitAwaiter waitSeconds(float seconds);
/// Waits `seconds` of real time (unscaled).
WaitAwaiter waitRealSeconds(float seconds);
WaitAwaiter nextFrame();
WaitAwaiter nextFixedStep();
WaitAwaiter endOfFrame();
WaitAwaiter waitUntil(std::function<bool()> predicate);
WaitAwaiter waitWhile(std::function<bool()> predicate);
/// Waits until an already started routine has ended.
WaitAwaiter waitFor(RoutineHandle routine);

}  // namespace eng
