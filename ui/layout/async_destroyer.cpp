/*
 * Keeps one scene-wide queue of objects to destroy and works it off in a routine, one batch per
 * frame. Destroy hides and queues, StartDestroy launches the routine if none is running, and the
 * routine ends itself when it finds the queue empty, so a later call starts it again.
 */
#include "ui/layout/async_destroyer.h"

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Velmo::Components {

Engine::Ref<AsyncDestroyer> AsyncDestroyer::_instance;

namespace {
double SteadyMilliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void AsyncDestroyer::Awake() {
  _instance = Engine::Ref<AsyncDestroyer>(this);
  // A clock set before waking is kept.
  if (!clock_) clock_ = SteadyMilliseconds;
}

void AsyncDestroyer::OnDestroy() {
  // An older instance going away must not clear a newer one that has since registered.
  if (_instance.Get() == this) _instance.Reset();
}

void AsyncDestroyer::Destroy(std::span<Engine::Component* const> texts) {
  AsyncDestroyer* destroyer = _instance.Get();
  if (!destroyer) {
    // Without the scene's destroyer the texts still go, at the end of this frame.
    Engine::Debug::LogError("[AsyncDestroyer] No instance in the scene: destroying " + std::to_string(texts.size()) +
                            " objects at once");
    for (Engine::Component* text : texts)
      if (text) Engine::Destroy(text->GetGameObject());
    return;
  }
  for (Engine::Component* text : texts) {
    // Null entries are skipped. A component passed twice is queued twice, and its second reference
    // is empty by the time it is reached.
    if (!text) continue;
    text->SetEnabled(false);
    Engine::GameObject& object = text->GetGameObject();
    object.GetTransform().SetParent(&destroyer->GetTransform(), false);
    destroyer->_queue.emplace_back(&object);
  }
  destroyer->StartDestroy();
}

void AsyncDestroyer::StartDestroy() {
  if (_running) return;
  StartRoutine(DestroyRoutine());
}

Engine::Routine AsyncDestroyer::DestroyRoutine() {
  _running = true;
  int frames = 0;
  for (;;) {
    // Tested again after each frame's wait, so objects queued meanwhile join the same run.
    if (_queue.empty()) {
      Engine::Debug::Log("AsyncDestroy completed in " + std::to_string(frames) + " frames");
      _running = false;
      co_return;
    }
    const double start = clock_();
    // The clock is read after each object: at 6 ms apiece and a budget of 16, the batch stops
    // after the third, at 18 ms.
    do {
      Engine::Ref<Engine::GameObject> next = _queue.front();
      _queue.pop_front();
      // Destroyed at once, so the budget measures the destruction itself.
      if (next) Engine::DestroyImmediate(next.Get());
    } while (!_queue.empty() && clock_() - start < _frameBudgetMs);
    co_await Engine::NextFrame();
    ++frames;
  }
}

}  // namespace Velmo::Components
