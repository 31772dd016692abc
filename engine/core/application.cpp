/*
 * Drives the game frame by frame and owns what a frame needs: scene, routines, timers, services
 * and the ordered list of systems. Frame fixes the sequence, and RunStage runs the systems of one
 * stage, which are kept sorted by stage and order. Systems can be added or removed while the list
 * is being walked: additions wait in pendingSystems_ and removals only blank the entry until the
 * frame ends. Applications nest, each restoring the previous one as current when it goes, so they
 * must be destroyed in reverse order of creation.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace Engine {
namespace {
Application* current = nullptr;
}

Application::Application() : previous_(current) {
  current = this;
  Time::Reset();
  MainThread::BindToCurrentThread();
  MainThread::Clear();
}

Application::~Application() {
  // Routines stop before their owners go, and once more below because destroying the scene can
  // start new ones. Timers still waiting are dropped without running.
  routines_.StopEverything();
  scene_.DestroyEverything();
  routines_.StopEverything();
  timers_.clear();
  // Newest first; a service is no longer found while it goes.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // Emptying the slot first makes FindService return null while the service's destructor runs.
    std::unique_ptr<Service> going = std::move(services_[*it]);
    going.reset();
  }
  // Cleared after the services, since a service's destructor may still call RemoveSystem, as
  // AudioSystem's does. The application stays current until the end for the same reason.
  systems_.clear();
  MainThread::Clear();
  current = previous_;
}

std::size_t Application::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Application& Application::Current() {
  if (!current) throw std::logic_error("No application is running");
  return *current;
}

bool Application::HasCurrent() { return current != nullptr; }

Application::SystemId Application::AddSystem(Stage stage, int order, std::function<void()> system) {
  const SystemId id = nextSystemId_++;
  System entry{id, stage, order, std::move(system)};
  if (runningStage_)
    pendingSystems_.push_back(std::move(entry));
  else
    InsertSystem(std::move(entry));
  return id;
}

void Application::InsertSystem(System entry) {
  // upper_bound places a new system after those of equal stage and order, so ties run in the order
  // they were added.
  auto pos = std::upper_bound(systems_.begin(), systems_.end(), entry, [](const System& a, const System& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
  });
  systems_.insert(pos, std::move(entry));
}

void Application::RemoveSystem(SystemId id) {
  // Only blanks the function: erasing here would shift the list under RunSystemsOf when a system
  // removes itself or another. Unknown ids are ignored.
  for (auto& s : systems_)
    if (s.id == id) s.run = nullptr;
  for (auto& s : pendingSystems_)
    if (s.id == id) s.run = nullptr;
}

void Application::RunStage(Stage stage) {
  // Systems added by a running system join after the stage, so the list never shifts under
  // the loop; they run from the next stage of their kind.
  runningStage_ = true;
  RunSystemsOf(stage);
  runningStage_ = false;
  for (System& s : pendingSystems_)
    if (s.run) InsertSystem(std::move(s));
  pendingSystems_.clear();
}

void Application::RunSystemsOf(Stage stage) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].stage != stage || !systems_[i].run) continue;
    // Runs a copy, so a system that removes itself does not destroy the function it is executing.
    auto run = systems_[i].run;
    try {
      run();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

void Application::AddTimer(double realTimeDue, std::function<void()> action) {
  timers_.push_back({realTimeDue, timerSequence_++, std::move(action)});
}

void Application::RunTimers() {
  if (timers_.empty()) return;
  const double now = Time::RealtimeSinceStartup();
  // Due timers are moved out before any runs, so an action may call AddTimer freely. A timer added
  // that way waits for the next frame, even if already due.
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (auto& t : due) {
    try {
      t.action();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

void Application::Frame(double realSeconds) {
  inFrame_ = true;
  Time::BeginFrame(realSeconds);
  RunStage(Stage::FrameStart);
  MainThread::Drain();
  RunTimers();
  scene_.StartPending();

  const float fixed = Time::FixedDeltaTime();
  int steps = 0;
  // Rounds to the nearest whole number of steps, at least one: a maximum of 0.1 s with steps of
  // 0.02 s allows 5.
  const int maxSteps = std::max(1, static_cast<int>(Time::MaximumDeltaTime() / fixed + 0.5f));
  // The small tolerance keeps a step from slipping to the next frame when rounding leaves the
  // accumulator just short of it.
  while (Time::FixedAccumulator() + 1e-7 >= fixed && steps < maxSteps) {
    Time::BeginFixedStep();
    scene_.RunFixedUpdate();
    RunStage(Stage::FixedUpdate);
    Time::ConsumeFixedStep();
    ++steps;
  }
  // At the limit, the remaining whole steps are dropped without being simulated, so one slow frame
  // does not burden the next ones. The part below one step stays.
  if (steps == maxSteps) {
    while (Time::FixedAccumulator() >= fixed) Time::ConsumeFixedStep();
  }
  Time::EndFixedSteps();

  scene_.RunUpdate();
  RunStage(Stage::Update);
  routines_.Step(RoutineScheduler::Phase::Routines);
  scene_.RunLateUpdate();
  RunStage(Stage::LateUpdate);
  RunStage(Stage::PreRender);
  RunStage(Stage::Render);

  inEndOfFrame_ = true;
  routines_.Step(RoutineScheduler::Phase::EndOfFrame);
  RunStage(Stage::EndOfFrame);
  inEndOfFrame_ = false;
  scene_.ProcessDestroyQueue();
  std::erase_if(systems_, [](const System& s) { return !s.run; });
  inFrame_ = false;
}

void Application::Frames(int count, double realSecondsEach) {
  for (int i = 0; i < count; ++i) Frame(realSecondsEach);
}

void Application::RunFor(double realSeconds, double realSecondsEach) {
  // The margin absorbs rounding in the summed frame times, which could otherwise cost an extra
  // frame.
  const double end = Time::RealtimeSinceStartup() + realSeconds - 1e-9;
  while (Time::RealtimeSinceStartup() < end) Frame(realSecondsEach);
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_.BroadcastPause(paused);
}

void Application::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  scene_.BroadcastFocus(focused);
}

void Application::Quit() { quitRequested_ = true; }

void Application::NotifyQuitting() {
  // The flag is set before the broadcast, so a component that calls back here does not start a
  // second one.
  if (quitting_) return;
  quitting_ = true;
  scene_.BroadcastQuit();
}

void Application::ReportLowMemory() {
  MainThread::Post([this] { LowMemory.Invoke(); });
}

}  // namespace Engine
