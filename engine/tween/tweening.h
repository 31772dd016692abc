#pragma once
// Engine::Tweening: making tweens of any value and acting on every running tween by id or
// target. Shortcuts for transforms are in shortcuts.h, for UI elements in ui_shortcuts.h.
//
// Defaults: tweeners ease with OutQuad (SetDefaultEase changes it), sequences with Linear;
// tweens auto-kill after completing, play at once, on scaled time. A new tween first moves at
// the next step of the player loop (Update stage), never inside the call that made it.
#include <functional>

#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Engine::Tweening {

// Records made ready in advance (the game asks for 300 tweeners and 100 sequences at start-up);
// more are made when needed.
void SetCapacity(int tweeners, int sequences);
void SetDefaultEase(Ease ease);
Ease DefaultEase();

Sequence NewSequence();

// A value read through getter at the start and set through setter at every step.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return TweenManager::Current().NewTweener<GetterSetterPlugin<T>>(duration, std::move(getter), std::move(setter), end);
}
// Values between two given ends, handed to onValue at every step.
Tween Float(float from, float to, float duration, InlineFunction<void(float)> onValue);
Tween Int(int from, int to, float duration, InlineFunction<void(int)> onValue);
// Calls back after the delay (real time unless told otherwise).
Tween DelayedCall(float delay, InlineFunction<void()> callback, bool ignoreTimeScale = true);

// Every active tween (in sequences too) with the id, the target, or both. With complete,
// each jumps to its end first. Return how many tweens they reached.
int Kill(TweenId id, bool complete = false);
int KillTarget(TweenTarget target, bool complete = false);
int KillTarget(TweenTarget target, TweenId id, bool complete = false);
// (A text literal would otherwise read as the bool.)
inline int KillTarget(TweenTarget target, const char* id, bool complete = false) {
  return KillTarget(std::move(target), TweenId(id), complete);
}
int KillAll(bool complete = false);
int Complete(TweenId id, bool withCallbacks = false);
int CompleteTarget(TweenTarget target, bool withCallbacks = false);
int CompleteTarget(TweenTarget target, TweenId id, bool withCallbacks = false);
inline int CompleteTarget(TweenTarget target, const char* id, bool withCallbacks = false) {
  return CompleteTarget(std::move(target), TweenId(id), withCallbacks);
}
int PauseTarget(TweenTarget target);
int PlayTarget(TweenTarget target);
int Pause(TweenId id);
int Play(TweenId id);

// Whether an active tween has the target (or id), and, when asked, is playing.
bool IsTweening(TweenTarget target, bool alsoCheckIfPlaying = false);
bool IsTweening(TweenId id, bool alsoCheckIfPlaying = false);
int ActiveCount();

}  // namespace Engine::Tweening
