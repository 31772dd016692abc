#pragma once
// Routines: coroutines stepped once per frame by the player loop, owned by a component.
//
//   Engine::Routine Blink(Image& image) {
//     for (;;) {
//       image.SetEnabled(!image.Enabled());
//       co_await Engine::WaitForSeconds(0.5);
//     }
//   }
//   StartRoutine(Blink(image));
//
// A routine runs synchronously from StartRoutine to its first wait. Waits: NextFrame,
// WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntil / WaitWhile (checked once per
// frame, from the next frame), EndOfFrame, another routine's handle (until it ends or is
// stopped), or a nested routine (`co_await Child()`, which runs at once and resumes the caller
// in the frame it ends). Routines resume after the components' Update and before LateUpdate;
// EndOfFrame waits resume after rendering.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, OtherRoutine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  long long frame = 0;
  bool setAtEndOfFrame = false;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another runs it as a nested step of the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle caller) noexcept;
  void await_resume();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// What StartRoutine returns: tells whether the routine still runs; awaitable by other routines.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  explicit operator bool() const { return static_cast<bool>(state_); }
  const std::shared_ptr<RoutineState>& State() const { return state_; }
  bool operator==(const RoutineHandle&) const = default;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle caller) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitForSeconds(double gameSeconds);
detail::WaitAwaiter WaitForSecondsRealtime(double realSeconds);
// Conditions are checked once per frame. GCC 12 destroys the temporaries of a co_await
// expression twice: a condition that owns something (a shared_ptr, a string, a vector) must be
// made into a named awaiter first (`auto wait = WaitUntil(...); co_await wait;`); one that
// captures only pointers, references and plain values may be awaited inline.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

struct RoutineState {
  Routine routine;
  Component* owner = nullptr;
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
  std::vector<std::function<void()>> onFinished;
};

// Steps every running routine of the application. Owned by the Application.
class RoutineScheduler {
 public:
  enum class Phase { Routines, EndOfFrame };

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  void StopEverything();
  void Step(Phase phase);
  size_t RunningCount() const;

 private:
  void Advance(const std::shared_ptr<RoutineState>& state, Phase phase);
  void Finish(RoutineState& state);
  std::vector<std::shared_ptr<RoutineState>> states_;
  Phase currentPhase_ = Phase::Routines;
  bool inEndOfFrame_ = false;
};

}  // namespace Engine
