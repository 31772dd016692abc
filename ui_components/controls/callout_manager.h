#pragma once
// CalloutManager: the scene's queue of callouts. At most MaxSimultateousCalloutQueued queued
// balloons hang at once: a newer one releases the oldest quickly. The first manager made in a
// scene registers itself; a second one stays unregistered. Every operation but the two notices
// throws std::logic_error without a registered manager.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"

namespace Velmo::Components {

class Callout;

class CalloutManager : public Engine::Component {
 public:
  std::string _defaultTemplate = "Callout";
  int _maxSimultaneousCalloutQueued = 2;

  static CalloutManager* Instance();
  static int MaxSimultateousCalloutQueued();
  static void SetMaxSimultateousCalloutQueued(int value);
  static const std::string& DefaultTemplate();
  // Appends the balloon to the queue and the active list, then releases the oldest queued one
  // quickly while the queue is too long.
  static void AddToQueue(Callout& callout);
  // The first queued balloon hanging on the body; null for none or a missing body.
  static Callout* FindCalloutDisplayedOn(const Engine::Rigidbody2D* rb);
  // Destroys every active balloon and empties both lists.
  static void ClearAll();
  static void NotifyRelease(Callout& callout);
  static void NotifyDestroy(Callout& callout);

  const std::vector<Engine::Ref<Callout>>& QueuedCallouts() const { return _queuedCallouts; }
  const std::vector<Engine::Ref<Callout>>& ActiveCallouts() const { return _activeCallouts; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static CalloutManager& Required();
  std::vector<Engine::Ref<Callout>> _queuedCallouts;
  std::vector<Engine::Ref<Callout>> _activeCallouts;
};

}  // namespace Velmo::Components
