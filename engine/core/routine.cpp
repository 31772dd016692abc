/*
 * Runs coroutines by polling: a co_await on a wait or a handle stores a RoutineWait in the
 * awaiting promise, and the scheduler resumes the coroutine once Ready accepts it. Nested routines
 * form a chain through child and parent, and Advance works on the innermost one. Start runs a
 * routine up to its first unmet wait, and Step carries the listed ones on from there. Finish ends
 * a routine by destroying its frame and then calling its callbacks.
 */
#include "engine/core/routine.h"

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Only links the two coroutines. Control returns to Advance, whose loop finds the child as the new
// leaf and resumes it in the same step, because its wait is still None.
void Routine::await_suspend(Handle caller) noexcept {
  caller.promise().child = handle_;
  caller.promise().wait = {};
  handle_.promise().parent = caller;
}

// Runs inside the resumed caller, so a nested failure can be caught there like one from an
// ordinary call.
void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished; }

void RoutineHandle::await_suspend(Routine::Handle caller) const noexcept {
  RoutineWait wait;
  wait.kind = WaitKind::OtherRoutine;
  // Sharing the state keeps the finished flag readable even after the scheduler has dropped that
  // routine.
  wait.other = state_;
  wait.frame = Time::FrameCount();
  caller.promise().wait = std::move(wait);
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle caller) noexcept {
  wait.frame = Time::FrameCount();
  wait.setAtEndOfFrame = Application::Current().InEndOfFrame();
  caller.promise().wait = std::move(wait);
}
}  // namespace detail

detail::WaitAwaiter NextFrame() { return {RoutineWait{.kind = WaitKind::NextFrame}}; }
detail::WaitAwaiter EndOfFrame() { return {RoutineWait{.kind = WaitKind::EndOfFrame}}; }
detail::WaitAwaiter WaitForSeconds(double gameSeconds) {
  // The deadline counts from this call, not from the co_await, so an awaiter kept for a while may
  // be due by the first later frame.
  return {RoutineWait{.kind = WaitKind::GameSeconds, .until = Time::GameTimeDouble() + gameSeconds}};
}
detail::WaitAwaiter WaitForSecondsRealtime(double realSeconds) {
  return {RoutineWait{.kind = WaitKind::RealSeconds, .until = Time::RealtimeSinceStartup() + realSeconds}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{.kind = WaitKind::Until, .condition = std::move(condition)}};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {RoutineWait{.kind = WaitKind::Until, .condition = [c = std::move(condition)] { return !c(); }}};
}

namespace {

bool Ready(const RoutineWait& wait, RoutineScheduler::Phase phase) {
  const long long frame = Time::FrameCount();
  // Keeps a wait from ending in the frame that set it. It is tested before the condition, which is
  // therefore not called in that frame.
  const bool laterFrame = frame > wait.frame;
  switch (wait.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return phase == RoutineScheduler::Phase::Routines && laterFrame;
    case WaitKind::GameSeconds:
      return phase == RoutineScheduler::Phase::Routines && laterFrame && Time::GameTimeDouble() >= wait.until;
    case WaitKind::RealSeconds:
      return phase == RoutineScheduler::Phase::Routines && laterFrame && Time::RealtimeSinceStartup() >= wait.until;
    case WaitKind::Until: return phase == RoutineScheduler::Phase::Routines && laterFrame && wait.condition();
    case WaitKind::EndOfFrame:
      // A wait set earlier in frame 10 ends in frame 10's own end-of-frame phase; one set during
      // that phase holds until frame 11, or a loop over EndOfFrame would never leave the step.
      return phase == RoutineScheduler::Phase::EndOfFrame && (laterFrame || !wait.setAtEndOfFrame);
    case WaitKind::OtherRoutine: return !wait.other || wait.other->finished;
  }
  return true;
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->routine = std::move(routine);
  state->owner = owner;
  // Listed before it first runs, so that StopAll called from inside the routine finds it.
  states_.push_back(state);
  Advance(state, currentPhase_);
  return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  // Set first, because destroying the frame or calling the callbacks can run code that stops this
  // routine again.
  state.finished = true;
  // Assigning an empty Routine destroys the coroutine's frame, and with it the nested routines
  // that the frame owns.
  state.routine = Routine();
  auto callbacks = std::move(state.onFinished);
  for (auto& callback : callbacks) callback();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!handle.IsRunning()) return;
  RoutineState& state = *handle.State();
  // A coroutine must not be destroyed while it executes, so a routine that stops itself is only
  // marked; Advance finishes it at its next suspension.
  if (state.running)
    state.stopRequested = true;
  else
    Finish(state);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < states_.size(); ++i) {
    // The copy and the index stay valid if a callback starts a routine and the list grows.
    auto state = states_[i];
    if (state->owner == owner && !state->finished) Stop(RoutineHandle(state));
  }
}

void RoutineScheduler::StopEverything() {
  // Taking the list away first means that routines started by the callbacks land in a new list and
  // are not stopped here.
  auto states = std::move(states_);
  states_.clear();
  for (auto& state : states) {
    if (state->running)
      state->stopRequested = true;
    else
      Finish(*state);
  }
}

void RoutineScheduler::Advance(const std::shared_ptr<RoutineState>& state, Phase phase) {
  while (!state->finished) {
    Routine::Handle leaf = state->routine.handle_;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise().wait, phase)) return;
    // Cleared before resuming, so that whatever wait is found afterwards was set by this run.
    leaf.promise().wait = {};
    state->running = true;
    leaf.resume();
    state->running = false;
    if (state->stopRequested) {
      Finish(*state);
      return;
    }
    auto& promise = leaf.promise();
    if (leaf.done()) {
      // With a parent, the error stays in the promise for the caller's await_resume; only an
      // outermost failure is logged here.
      if (promise.error && !promise.parent) {
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          Debug::LogException(e);
        } catch (...) {
          Debug::LogException("Unknown exception in a routine");
        }
        Finish(*state);
        return;
      }
      if (!promise.parent) {
        Finish(*state);
        return;
      }
      // A nested routine ended: its caller resumes now (and rethrows its failure, if any).
      promise.parent.promise().child = {};
      // With the child unlinked and the wait empty, the next pass takes the caller as the leaf and
      // resumes it at once.
      promise.parent.promise().wait = {};
      continue;
    }
    // A nested routine just attached runs at once; any other wait is checked from the next step.
    Routine::Handle next = leaf;
    while (next.promise().child) next = next.promise().child;
    const RoutineWait& wait = next.promise().wait;
    if (wait.kind == WaitKind::None) continue;
    if (wait.kind == WaitKind::OtherRoutine && Ready(wait, phase)) continue;
    return;
  }
}

void RoutineScheduler::Step(Phase phase) {
  currentPhase_ = phase;
  inEndOfFrame_ = phase == Phase::EndOfFrame;
  // Routines started during the step already ran in Start and are left for the next one. The
  // second bound covers StopEverything emptying the list midway.
  const size_t count = states_.size();
  for (size_t i = 0; i < count && i < states_.size(); ++i) {
    auto state = states_[i];
    if (!state->finished) Advance(state, phase);
  }
  // Finished routines are removed only after the loop, so indexes don't shift under it.
  std::erase_if(states_, [](const auto& s) { return s->finished; });
  currentPhase_ = Phase::Routines;
  inEndOfFrame_ = false;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (const auto& s : states_) n += !s->finished;
  return n;
}

}  // namespace Engine
