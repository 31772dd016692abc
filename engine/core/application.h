#pragma once
// Application: the running game. Owns the scene, the routines, the engine services and the
// player loop. One frame runs in this fixed order:
//
//   1. time advances; FrameStart systems (input); posted main-thread work; due timers
//   2. Start of components added since the last frame
//   3. fixed steps (as many as the scaled time allows): FixedUpdate, then FixedUpdate systems
//   4. Update, then Update systems (tweens)
//   5. routines
//   6. LateUpdate, then LateUpdate systems
//   7. PreRender systems (layout, canvases, uploads), Render systems
//   8. end-of-frame routines, EndOfFrame systems
//   9. objects destroyed during the frame go
//
// Tests create an Application, build a scene and advance it with Frame/Frames/RunFor: time is
// whatever the test says it is; nothing sleeps.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace Engine {

// Base of engine services: one per application, made on first use, destroyed with it
// (in reverse order of creation).
class Service {
 public:
  virtual ~Service() = default;
};

class Application {
 public:
  enum class Stage { FrameStart, FixedUpdate, Update, LateUpdate, PreRender, Render, EndOfFrame };
  using SystemId = int;

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Current();
  static bool HasCurrent();

  Scene& GetScene() { return scene_; }
  RoutineScheduler& Routines() { return routines_; }

  // Runs one frame of the given real duration.
  void Frame(double realSeconds);
  void Frames(int count, double realSecondsEach = 1.0 / 60.0);
  // Runs frames of the given length until at least the given real time has passed.
  void RunFor(double realSeconds, double realSecondsEach = 1.0 / 60.0);
  bool InFrame() const { return inFrame_; }
  bool InEndOfFrame() const { return inEndOfFrame_; }

  // Engine modules hook into the frame here; lower order runs first within a stage. A system
  // added while a stage runs joins after that stage.
  SystemId AddSystem(Stage stage, int order, std::function<void()> system);
  void RemoveSystem(SystemId id);

  template <class T>
  T& GetService() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto service = std::make_unique<T>();
    T& ref = *service;
    if (services_.size() <= slot) services_.resize(slot + 1);
    services_[slot] = std::move(service);
    serviceOrder_.push_back(slot);
    return ref;
  }
  template <class T>
  T* FindService() {
    const std::size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  // Calls the action once the real time since start-up reaches the due time (checked at the
  // start of every frame, in due order).
  void AddTimer(double realTimeDue, std::function<void()> action);

  // Application state, broadcast to components.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  void SetFocused(bool focused);
  bool IsFocused() const { return focused_; }
  // Asks the runner to end the run; components hear OnApplicationQuit once.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void NotifyQuitting();
  bool IsQuitting() const { return quitting_; }

  // Low memory may be reported from any thread; listeners hear it on the main thread.
  void ReportLowMemory();
  Event<> LowMemory;

 private:
  struct System {
    SystemId id;
    Stage stage;
    int order;
    std::function<void()> run;
  };
  struct Timer {
    double due;
    long long sequence;
    std::function<void()> action;
  };
  void RunStage(Stage stage);
  void RunSystemsOf(Stage stage);
  void InsertSystem(System entry);
  void RunTimers();
  // Every service type has a small number of its own for the whole run, so that a look-up is
  // an index rather than a search by type name.
  static std::size_t NextServiceSlot();
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }

  Application* previous_;
  Scene scene_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Service>> services_;  // by slot
  std::vector<std::size_t> serviceOrder_;            // slots in the order the services were made
  std::vector<System> systems_;
  std::vector<System> pendingSystems_;  // added while a stage runs
  bool runningStage_ = false;
  std::vector<Timer> timers_;
  long long timerSequence_ = 0;
  SystemId nextSystemId_ = 1;
  bool inFrame_ = false;
  bool inEndOfFrame_ = false;
  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool quitting_ = false;
};

}  // namespace Engine
