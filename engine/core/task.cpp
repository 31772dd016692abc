/*
 * Holds the completion logic behind Task and the helpers that build tasks from timers, routines
 * and other tasks. Callbacks and coroutines wait in a state's continuation list until CompleteWith
 * hands them to the main thread. The helpers share one pattern: capture a TaskCompletionSource in
 * a callback, return its task, and complete it when the callback fires.
 */
#include "engine/core/task.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {
namespace detail {

TaskStateBase::~TaskStateBase() = default;

bool TaskStateBase::IsCompleted() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

bool TaskStateBase::IsFaulted() const {
  std::lock_guard lock(mutex_);
  return completed_ && error_ != nullptr;
}

std::exception_ptr TaskStateBase::Exception() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    // Tested and appended under the lock CompleteWith takes, so a callback is either in the list
    // it swaps out or run from here, never lost or run twice.
    if (!completed_) {
      continuations_.push_back({{}, std::move(callback)});
      return;
    }
  }
  MainThread::RunOrPost(std::move(callback));
}

void TaskStateBase::AddContinuation(std::coroutine_handle<> handle) {
  {
    std::lock_guard lock(mutex_);
    if (!completed_) {
      continuations_.push_back({handle, {}});
      return;
    }
  }
  MainThread::RunOrPost([handle] { handle.resume(); });
}

void TaskStateBase::CompleteWith(std::exception_ptr error) {
  std::vector<Continuation> continuations;
  {
    std::lock_guard lock(mutex_);
    completed_ = true;
    error_ = error;
    continuations.swap(continuations_);
  }
  // Runs outside the lock, because RunOrPost may run a continuation inline and that one may query
  // this same task, whose mutex isn't recursive.
  for (auto& c : continuations) {
    if (c.handle)
      MainThread::RunOrPost([h = c.handle] { h.resume(); });
    else
      MainThread::RunOrPost(std::move(c.callback));
  }
}

}  // namespace detail

void LogTaskException(const std::exception& e) { Debug::LogException(e); }

Task<void> DelaySeconds(double seconds, CancellationToken token) {
  TaskCompletionSource<void> source;
  Application::Current().AddTimer(Time::RealtimeSinceStartup() + seconds, [source, token]() mutable {
    // Cancelling doesn't shorten the wait: a 5 second delay cancelled after 1 second still fails
    // at 5.
    if (token.IsCancellationRequested())
      source.TrySetCanceled();
    else
      source.TrySetResult();
  });
  return source.GetTask();
}

Task<void> Delay(int milliseconds, CancellationToken token) { return DelaySeconds(milliseconds / 1000.0, token); }

Task<void> Yield() { return DelaySeconds(0); }

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  TaskCompletionSource<void> source;
  // Shared by all the callbacks. A plain counter is enough, since they all run on the main thread.
  auto remaining = std::make_shared<size_t>(tasks.size());
  auto all = std::make_shared<std::vector<Task<void>>>(tasks);
  // With no tasks no callback would ever complete the source.
  if (tasks.empty()) source.TrySetResult();
  for (auto& task : tasks) {
    task.OnCompleted([source, remaining, all]() mutable {
      // Three tasks count 2, 1, 0, and only the last goes on, so a failure is reported once all
      // have ended.
      if (--*remaining != 0) return;
      for (auto& t : *all)
        if (t.IsFaulted()) {
          source.TrySetException(t.Exception());
          return;
        }
      source.TrySetResult();
    });
  }
  return source.GetTask();
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
  TaskCompletionSource<int> source;
  for (size_t i = 0; i < tasks.size(); ++i) {
    // Later finishers call TrySetResult too, but it refuses once a result is set. A failed task
    // counts as finished.
    tasks[i].OnCompleted([source, i]() mutable { source.TrySetResult(static_cast<int>(i)); });
  }
  return source.GetTask();
}

Task<void> AsTask(const RoutineHandle& routine) {
  TaskCompletionSource<void> source;
  if (!routine.IsRunning())
    source.TrySetResult();
  else
    routine.State()->onFinished.push_back([source]() mutable { source.TrySetResult(); });
  return source.GetTask();
}

namespace {
void PollUntil(std::function<bool()> condition, TaskCompletionSource<void> source) {
  if (condition()) {
    source.TrySetResult();
    return;
  }
  // Each failed check adds one timer that is already due, so the condition is tested again later
  // instead of in a blocking loop. If it holds at the first test, no timer is needed.
  Application::Current().AddTimer(Time::RealtimeSinceStartup(),
                                  [condition = std::move(condition), source]() mutable {
                                    PollUntil(std::move(condition), source);
                                  });
}
}  // namespace

Task<void> WaitUntilTask(std::function<bool()> condition) {
  TaskCompletionSource<void> source;
  PollUntil(std::move(condition), source);
  return source.GetTask();
}

}  // namespace Engine
