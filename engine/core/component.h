#pragma once
// Component: behaviour attached to a scene object, with the lifecycle the player loop drives.
//
// Order of calls: Awake when added to an active object (or when the object first becomes
// active), OnEnable, then Start at the beginning of the next frame before its first update;
// Update, FixedUpdate and LateUpdate while enabled on an active object; OnDisable when
// disabled or deactivated; OnDestroy when destroyed. Within a phase components run by
// kExecutionOrder (a static constexpr int on the class, 0 when absent), then by creation.
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle hooks, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines owned by this component: stepped once per frame, stopped when the component is
  // destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;  // in the scene's list of components waiting for Start
  bool enableCalled_ = false;  // OnEnable ran and OnDisable did not yet
  int executionOrder_ = 0;
  unsigned phases_ = 0;        // which of Update, FixedUpdate, LateUpdate the class overrides
  long long sequence_ = 0;

  void CallEnable();
  void CallDisable();
};

// Finds a component's class's execution order.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; })
    return T::kExecutionOrder;
  else
    return 0;
}

}  // namespace Engine
