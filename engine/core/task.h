#pragma once
// Tasks: asynchronous work awaited on the main thread.
//
//   Engine::Task<int> CountRows() {
//     co_await Engine::Delay(100);          // real-time milliseconds
//     co_return 42;
//   }
//   Engine::Task<void> Boot() { int n = co_await CountRows(); ... }
//
// A task starts running when it is called (up to its first await). A continuation resumes on
// the main thread: inline when the awaited work completes there, else posted to the
// dispatcher. A task that no one awaits still runs to its end; an exception it ends with is
// kept in it (and rethrown to whoever awaits it).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/routine.h"

namespace Engine {

class TaskCanceledException : public std::runtime_error {
 public:
  TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

namespace detail {

struct VoidResult {};

class TaskStateBase {
 public:
  virtual ~TaskStateBase();
  bool IsCompleted() const;
  bool IsFaulted() const;
  std::exception_ptr Exception() const;
  // Runs the callback on the main thread once the task completes (at once if it has).
  void OnCompleted(std::function<void()> callback);
  // Resumes the coroutine on the main thread once the task completes.
  void AddContinuation(std::coroutine_handle<> handle);

 protected:
  void CompleteWith(std::exception_ptr error);
  mutable std::mutex mutex_;
  bool completed_ = false;
  std::exception_ptr error_;

 private:
  struct Continuation {
    std::coroutine_handle<> handle;
    std::function<void()> callback;
  };
  std::vector<Continuation> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
 public:
  template <class U>
  bool TrySetResult(U&& value) {
    {
      std::lock_guard lock(mutex_);
      if (completed_) return false;
      result_.emplace(std::forward<U>(value));
    }
    CompleteWith(nullptr);
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    {
      std::lock_guard lock(mutex_);
      if (completed_) return false;
    }
    CompleteWith(error);
    return true;
  }
  T& Result() {
    if (error_) std::rethrow_exception(error_);
    if (!result_) throw std::logic_error("The task has not completed");
    return *result_;
  }

 private:
  std::optional<T> result_;
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromise;
template <class P>
struct IsTaskPromise : std::false_type {};
template <class T>
struct IsTaskPromise<TaskPromise<T>> : std::true_type {};

template <class T>
using StoredType = std::conditional_t<std::is_void_v<T>, VoidResult, T>;

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<StoredType<T>>> state = std::make_shared<TaskState<StoredType<T>>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) noexcept {
      self.destroy();  // the state lives on in the Task objects and continuations
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->TrySetException(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& value) {
    this->state->TrySetResult(std::forward<U>(value));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() { this->state->TrySetResult(VoidResult{}); }
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using State = detail::TaskState<detail::StoredType<T>>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool Valid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_ && state_->IsCompleted(); }
  bool IsFaulted() const { return state_ && state_->IsFaulted(); }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted(); }
  std::exception_ptr Exception() const { return state_ ? state_->Exception() : nullptr; }
  // The result; rethrows the task's exception. Only valid once completed.
  decltype(auto) Result() const {
    if constexpr (std::is_void_v<T>)
      state_->Result();
    else
      return state_->Result();
  }
  void OnCompleted(std::function<void()> callback) const { state_->OnCompleted(std::move(callback)); }
  const std::shared_ptr<State>& GetState() const { return state_; }

  bool await_ready() const noexcept { return !state_ || state_->IsCompleted(); }
  // Only tasks await tasks; a routine waits for one with WaitUntil([&] { return t.IsCompleted(); }).
  template <class P>
    requires detail::IsTaskPromise<P>::value
  void await_suspend(std::coroutine_handle<P> handle) const {
    state_->AddContinuation(handle);
  }
  decltype(auto) await_resume() const {
    if constexpr (std::is_void_v<T>) {
      if (state_) state_->Result();
    } else {
      return std::move(state_->Result());
    }
  }

  static Task FromResult(detail::StoredType<T> value)
    requires(!std::is_void_v<T>)
  {
    auto state = std::make_shared<State>();
    state->TrySetResult(std::move(value));
    return Task(state);
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    auto state = std::make_shared<State>();
    state->TrySetResult(detail::VoidResult{});
    return Task(state);
  }
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->TrySetException(error);
    return Task(state);
  }

 private:
  std::shared_ptr<State> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
}  // namespace detail

// A task completed from outside: by a callback, another thread or a test.
template <class T = void>
class TaskCompletionSource {
 public:
  using State = detail::TaskState<detail::StoredType<T>>;
  TaskCompletionSource() : state_(std::make_shared<State>()) {}
  Task<T> GetTask() const { return Task<T>(state_); }
  bool TrySetResult(detail::StoredType<T> value = {}) { return state_->TrySetResult(std::move(value)); }
  void SetResult(detail::StoredType<T> value = {}) {
    if (!TrySetResult(std::move(value))) throw std::logic_error("The task was already completed");
  }
  bool TrySetException(std::exception_ptr error) { return state_->TrySetException(error); }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceledException())); }

 private:
  std::shared_ptr<State> state_;
};

// Cancellation shared by a source and the tokens it hands out.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && *flag_; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw TaskCanceledException();
  }
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<bool> flag_;
};

class CancellationSource {
 public:
  CancellationSource() : flag_(std::make_shared<bool>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_;
};

// Completes after the given real time; fails with TaskCanceledException when the token is
// cancelled before (checked when the time is up).
Task<void> Delay(int milliseconds, CancellationToken token = {});
Task<void> DelaySeconds(double seconds, CancellationToken token = {});
// Completes at the next frame.
Task<void> Yield();
// Completes once every task has; fails with the first failure in list order.
Task<void> WhenAll(std::vector<Task<void>> tasks);
// Completes with the index of the first task to complete; never rethrows.
Task<int> WhenAny(std::vector<Task<void>> tasks);
// Completes when the routine ends or is stopped.
Task<void> AsTask(const RoutineHandle& routine);
// Completes once the condition holds, checked once per frame.
Task<void> WaitUntilTask(std::function<bool()> condition);

void LogTaskException(const std::exception& e);

// Runs a task to completion from code that cannot await, logging an exception it ends with.
template <class T>
void Forget(Task<T> task) {
  if (!task.Valid()) return;
  task.OnCompleted([task] {
    if (auto error = task.Exception()) {
      try {
        std::rethrow_exception(error);
      } catch (const TaskCanceledException&) {
      } catch (const std::exception& e) {
        LogTaskException(e);
      }
    }
  });
}

}  // namespace Engine
