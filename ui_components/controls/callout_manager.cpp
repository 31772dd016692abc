/*
 * Tracks callouts in two lists on one registered manager, which the static calls reach through a
 * service of the current application. A new balloon enters both lists; its release takes it out of
 * the queue, while the active list keeps it until it is destroyed. The entries are references that
 * can go null, so the loops test each one before using it.
 */
#include "ui_components/controls/callout_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "ui_components/controls/callout.h"

namespace Velmo::Components {
namespace {

struct ManagerInstance final : Engine::Service {
  Engine::Ref<CalloutManager> manager;
};

ManagerInstance& Holder() { return Engine::Application::Current().GetService<ManagerInstance>(); }
// Without making the holder (the application may be closing).
CalloutManager* Registered() {
  if (!Engine::Application::HasCurrent()) return nullptr;
  auto* holder = Engine::Application::Current().FindService<ManagerInstance>();
  return holder ? holder->manager.Get() : nullptr;
}

void Remove(std::vector<Engine::Ref<Callout>>& list, const Callout& callout) {
  // Entries whose callout is already gone are dropped along with the one asked for, so null
  // references do not pile up.
  std::erase_if(list, [&](const Engine::Ref<Callout>& c) { return c.Get() == &callout || !c; });
}

}  // namespace

CalloutManager* CalloutManager::Instance() { return Registered(); }

CalloutManager& CalloutManager::Required() {
  CalloutManager* manager = Instance();
  if (!manager) throw std::logic_error("[CalloutManager] No callout manager in the scene");
  return *manager;
}

int CalloutManager::MaxSimultateousCalloutQueued() { return Required()._maxSimultaneousCalloutQueued; }
void CalloutManager::SetMaxSimultateousCalloutQueued(int value) { Required()._maxSimultaneousCalloutQueued = value; }
const std::string& CalloutManager::DefaultTemplate() { return Required()._defaultTemplate; }

void CalloutManager::AddToQueue(Callout& callout) {
  CalloutManager& m = Required();
  m._queuedCallouts.emplace_back(&callout);
  m._activeCallouts.emplace_back(&callout);
  // Each pass has to shorten the queue or the loop would not end: it relies on Release for an
  // anchored balloon and erases a null or already loose entry itself. With a limit of 2, a third
  // balloon releases the first.
  while (static_cast<int>(m._queuedCallouts.size()) > m._maxSimultaneousCalloutQueued) {
    Callout* oldest = m._queuedCallouts.front().Get();
    if (oldest && oldest->IsAnchored())
      oldest->Release(true);  // takes it out of the queue
    else
      m._queuedCallouts.erase(m._queuedCallouts.begin());
  }
}

Callout* CalloutManager::FindCalloutDisplayedOn(const Engine::Rigidbody2D* rb) {
  CalloutManager& m = Required();
  if (!rb) return nullptr;
  for (const auto& callout : m._queuedCallouts)
    if (callout && callout->LinkedRigidbody() == rb) return callout.Get();
  return nullptr;
}

void CalloutManager::ClearAll() {
  CalloutManager& m = Required();
  for (const auto& callout : m._activeCallouts)
    if (callout) Engine::Destroy(&callout->GetGameObject());
  m._activeCallouts.clear();
  m._queuedCallouts.clear();
}

void CalloutManager::NotifyRelease(Callout& callout) {
  // A missing manager is ignored here and in NotifyDestroy, since a balloon can outlive it while a
  // scene closes.
  if (CalloutManager* m = Instance()) Remove(m->_queuedCallouts, callout);
}

void CalloutManager::NotifyDestroy(Callout& callout) {
  if (CalloutManager* m = Instance()) {
    Remove(m->_queuedCallouts, callout);
    Remove(m->_activeCallouts, callout);
  }
}

void CalloutManager::Awake() {
  if (!Holder().manager) Holder().manager = this;
}

void CalloutManager::OnDestroy() {
  // Only the registered manager clears the registration. The test goes through Registered, which
  // does not make the service anew while the application closes.
  if (Registered() == this) Holder().manager = nullptr;
}

}  // namespace Velmo::Components
