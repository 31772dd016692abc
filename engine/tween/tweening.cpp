/*
 * Passes the free functions of the tween library on to the tween manager. Functions that make
 * tweens or handle defaults go through Current(), while those that act on existing tweens go
 * through Find() and return 0 or false when it gives null. Id and target travel as a pair of
 * pointers, where null means that this filter is not asked for.
 */
#include "engine/tween/tweening.h"

namespace Engine::Tweening {

void SetCapacity(int tweeners, int sequences) { TweenManager::Current().SetCapacity(tweeners, sequences); }
void SetDefaultEase(Ease ease) { TweenManager::Current().SetDefaultEase(ease); }
Ease DefaultEase() { return TweenManager::Current().DefaultEase(); }

Sequence NewSequence() { return TweenManager::Current().NewSequence(); }

Tween Float(float from, float to, float duration, InlineFunction<void(float)> onValue) {
  // Both ends are given, so the plugin reads nothing at the start: from 0 to 10, an eased position
  // of 0.25 hands over 2.5.
  return TweenManager::Current().NewTweener<FromToPlugin<float>>(duration, from, to, std::move(onValue));
}

Tween Int(int from, int to, float duration, InlineFunction<void(int)> onValue) {
  // Blended values are rounded: from 0 to 3, position 0.4 gives 1.2 and hands over 1, so
  // neighbouring steps can repeat a value.
  return TweenManager::Current().NewTweener<FromToPlugin<int>>(duration, from, to, std::move(onValue));
}

// The sequence gets no tweens, so the delay is the only wait set before the completion callback.
Tween DelayedCall(float delay, InlineFunction<void()> callback, bool ignoreTimeScale) {
  return NewSequence().SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(callback));
}

namespace {

// The pointers refer to the caller's own parameters and hold only for the length of this call.
int KillWith(const TweenId* id, const TweenTarget* target, bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillMatching({id, target}, complete) : 0;
}

int CompleteWith(const TweenId* id, const TweenTarget* target, bool withCallbacks) {
  TweenManager* m = TweenManager::Find();
  return m ? m->CompleteMatching({id, target}, withCallbacks) : 0;
}

}  // namespace

int Kill(TweenId id, bool complete) { return id.IsSet() ? KillWith(&id, nullptr, complete) : 0; }
int KillTarget(TweenTarget target, bool complete) { return target.IsSet() ? KillWith(nullptr, &target, complete) : 0; }
int KillTarget(TweenTarget target, TweenId id, bool complete) {
  // Both must be set; an unset id gives 0 rather than widening the call to all tweens of the
  // target.
  return target.IsSet() && id.IsSet() ? KillWith(&id, &target, complete) : 0;
}
// With both filters null, every active tween matches.
int KillAll(bool complete) { return KillWith(nullptr, nullptr, complete); }

int Complete(TweenId id, bool withCallbacks) { return id.IsSet() ? CompleteWith(&id, nullptr, withCallbacks) : 0; }
int CompleteTarget(TweenTarget target, bool withCallbacks) {
  return target.IsSet() ? CompleteWith(nullptr, &target, withCallbacks) : 0;
}
int CompleteTarget(TweenTarget target, TweenId id, bool withCallbacks) {
  return target.IsSet() && id.IsSet() ? CompleteWith(&id, &target, withCallbacks) : 0;
}

int PauseTarget(TweenTarget target) {
  TweenManager* m = TweenManager::Find();
  return m && target.IsSet() ? m->PauseMatching({nullptr, &target}) : 0;
}
int PlayTarget(TweenTarget target) {
  TweenManager* m = TweenManager::Find();
  return m && target.IsSet() ? m->PlayMatching({nullptr, &target}) : 0;
}
int Pause(TweenId id) {
  TweenManager* m = TweenManager::Find();
  return m && id.IsSet() ? m->PauseMatching({&id, nullptr}) : 0;
}
int Play(TweenId id) {
  TweenManager* m = TweenManager::Find();
  return m && id.IsSet() ? m->PlayMatching({&id, nullptr}) : 0;
}

bool IsTweening(TweenTarget target, bool alsoCheckIfPlaying) {
  TweenManager* m = TweenManager::Find();
  return m && target.IsSet() && m->CountMatching({nullptr, &target}, alsoCheckIfPlaying) > 0;
}
bool IsTweening(TweenId id, bool alsoCheckIfPlaying) {
  TweenManager* m = TweenManager::Find();
  return m && id.IsSet() && m->CountMatching({&id, nullptr}, alsoCheckIfPlaying) > 0;
}

int ActiveCount() {
  TweenManager* m = TweenManager::Find();
  return m ? m->ActiveCount() : 0;
}

}  // namespace Engine::Tweening
