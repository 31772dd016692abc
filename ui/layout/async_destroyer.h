#pragma once
// AsyncDestroyer: destroys many scene objects spread over frames, at most about `_frameBudgetMs`
// milliseconds of destruction work per frame (at least one object per frame), so that leaving
// a heavy screen does not stall a frame. One instance lives in the scene and registers itself
// when it wakes.
#include <deque>
#include <functional>
#include <span>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class GameObject;
}

namespace Velmo::Components {

class AsyncDestroyer : public Engine::Component {
 public:
  // Hides each text at once (disables the given renderer component), moves its object under
  // the destroyer (local placement kept) and queues the object; then starts destroying.
  static void Destroy(std::span<Engine::Component* const> texts);
  static AsyncDestroyer* Instance() { return _instance.Get(); }

  // Starts the destroying routine unless it runs.
  void StartDestroy();
  bool Running() const { return _running; }
  size_t Pending() const { return _queue.size(); }

  float FrameBudgetMs() const { return _frameBudgetMs; }
  void SetFrameBudgetMs(float ms) { _frameBudgetMs = ms; }
  // The wall clock the budget is measured on, in milliseconds (a steady clock by default).
  void SetClock(std::function<double()> milliseconds) { clock_ = std::move(milliseconds); }

  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine DestroyRoutine();
  static Engine::Ref<AsyncDestroyer> _instance;
  float _frameBudgetMs = 16;
  std::deque<Engine::Ref<Engine::GameObject>> _queue;
  bool _running = false;
  std::function<double()> clock_;
};

}  // namespace Velmo::Components
