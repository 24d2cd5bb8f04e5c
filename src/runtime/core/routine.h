#pragma once
// Waiting routines as C++20 coroutines. A routine is a function returning `Routine` that may
// `co_await WaitSeconds{s}` (scaled time), `co_await WaitFrames{n}` or `co_await NextFrame{}`:
//
//   Routine Enemy::Blink() {
//     for (int i = 0; i < 3; ++i) { sprite->SetVisible(false); co_await WaitSeconds{0.1f}; ... }
//   }
//   StartRoutine(Blink());
//
// Write routines as member functions or free functions taking their arguments by value: a lambda's
// captures die with the lambda, before the routine ends.
#include <coroutine>
#include <exception>
#include <utility>

namespace tf {

struct WaitSeconds { float seconds = 0; };
struct WaitFrames { int frames = 1; };
struct NextFrame {};

class Routine {
public:
  struct promise_type {
    enum class Wait { None, Frames, Seconds } wait = Wait::None;
    int framesLeft = 0;
    float resumeAt = 0;  // scaled time since start at which a seconds-wait ends
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(WaitFrames w);
    std::suspend_always await_transform(NextFrame) { return await_transform(WaitFrames{1}); }
    std::suspend_always await_transform(WaitSeconds w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

} // namespace tf
