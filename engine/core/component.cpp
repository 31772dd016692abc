/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and ties routines to
 * their component. enableCalled_ records which hook ran last, so repeated calls do nothing.
 * Exceptions derived from std::exception are logged here and do not reach the caller.
 */
#include "engine/core/component.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
const std::string& Component::Name() const { return gameObject_->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; no hook runs here.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || IsDestroyPending()) return;
  if (enabled)
    CallEnable();
  else
    CallDisable();
}

namespace {
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}
}  // namespace

void Component::CallEnable() {
  if (enableCalled_) return;
  // Set before the hook, so OnEnable may disable the component again and still get its OnDisable.
  // It also stays set if OnEnable throws.
  enableCalled_ = true;
  // A component left out of the start list while it was inactive or disabled rejoins it.
  if (!started_ && !startQueued_) gameObject_->GetScene().QueueStart(this);
  Guarded([this] { OnEnable(); });
}

void Component::CallDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  Guarded([this] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's activity counts; a disabled component may start routines. On refusal the
  // caller gets an empty handle.
  if (!gameObject_->ActiveInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject_->Name() +
                    "' is inactive!");
    return {};
  }
  return Application::Current().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { Application::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Application::Current().Routines().StopAll(this); }

}  // namespace Engine
