/*
 * Forwards calls on tween and sequence handles to the records held by the running application's
 * manager. Each call first resolves its handle to a living record; when there is none, setters
 * return the same handle for chaining, controls do nothing and queries give a neutral value.
 * Settings that a step just reads are written straight into the record, while those that also
 * touch a key index, a link, a timeline or cold data go through the manager. Sequence builders
 * pass handles on, and the manager decides whether an item may still be added.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

using TweenDetail::Core;

namespace {

// The record of a handle, or nothing when the tween is gone (or no application runs).
Core* Resolve(TweenDetail::Handle h, TweenManager** manager = nullptr) {
  // A default handle ends here before any application lookup, leaving the caller's manager pointer
  // as it was. Past this point the pointer may be set even when the record is gone, so callers
  // test the returned record, not the manager.
  if (h.serial == 0) return nullptr;
  TweenManager* m = TweenManager::Find();
  if (manager) *manager = m;
  return m ? m->Get(h) : nullptr;
}

}  // namespace

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  TweenManager* m = nullptr;
  if (Core* c = Resolve(handle_, &m)) {
    c->ease = ease;
    // A custom curve takes precedence over the named ease when positions are computed, so it has
    // to be dropped for the new ease to show.
    m->SetCustomEase(handle_, nullptr);
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(EaseFunction curve) {
  TweenManager* m = nullptr;
  // An empty curve is a valid argument: it removes the custom one and the named ease applies
  // again.
  if (Resolve(handle_, &m)) m->SetCustomEase(handle_, std::move(curve));
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  TweenManager* m = nullptr;
  // The manager refuses this inside a sequence, where the item's start and end were already worked
  // out from the delay.
  if (Resolve(handle_, &m)) m->SetDelay(handle_, seconds);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->SetLoops(handle_, loops, type);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetTimeScale(float scale) {
  // A negative scale becomes 0, which freezes a started tween, and a non-finite one becomes 1.
  // StepRoot reads the scale for top-level tweens, so a nested tween follows its sequence's scale
  // instead.
  if (Core* c = Resolve(handle_)) c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetIgnoreTimeScale(bool ignore) {
  if (Core* c = Resolve(handle_)) c->ignoreTimeScale = ignore;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetId(TweenId id) {
  TweenManager* m = nullptr;
  // Through the manager, so that the index used for lookups by id is refiled along with the
  // record.
  if (Resolve(handle_, &m)) m->SetId(handle_, id);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(TweenTarget target) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->SetTarget(handle_, std::move(target));
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLink(const GameObject& object, LinkBehaviour behaviour) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->SetLink(handle_, object, behaviour);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLink(const Component& component, LinkBehaviour behaviour) {
  return SetLink(component.GetGameObject(), behaviour);
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
  // Stepping reads this at the moment of completion. Turning it on for a tween that is already
  // kept complete does not make a later step kill it.
  if (Core* c = Resolve(handle_)) c->autoKill = autoKill;
  return self();
}

// Defines one callback setter. The mask bit must be set whenever the callback is, because steps
// and kills look at the mask alone before touching the callbacks; it is tested before the move
// empties the argument. Clearing with an empty callback leaves the bit on, and Invoke then finds
// nothing to run.
#define SPARVO_TWEEN_CALLBACK_SETTER(Name, field, bit)   \
  template <class Self>                               \
  Self& TweenControls<Self>::Name(Callback callback) { \
    TweenManager* m = nullptr;                        \
    if (Core* c = Resolve(handle_, &m)) {             \
      if (callback) c->callbackMask |= (bit);         \
      m->CallbacksOf(*c).field = std::move(callback); \
    }                                                 \
    return self();                                    \
  }
SPARVO_TWEEN_CALLBACK_SETTER(OnStart, onStart, TweenDetail::kOnStart)
SPARVO_TWEEN_CALLBACK_SETTER(OnPlay, onPlay, TweenDetail::kOnPlay)
SPARVO_TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate, TweenDetail::kOnUpdate)
SPARVO_TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete, TweenDetail::kOnStepComplete)
SPARVO_TWEEN_CALLBACK_SETTER(OnComplete, onComplete, TweenDetail::kOnComplete)
SPARVO_TWEEN_CALLBACK_SETTER(OnKill, onKill, TweenDetail::kOnKill)
#undef SPARVO_TWEEN_CALLBACK_SETTER

template <class Self>
void TweenControls<Self>::Play() {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->Play(handle_);
}

template <class Self>
void TweenControls<Self>::Pause() {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->Pause(handle_);
}

template <class Self>
void TweenControls<Self>::TogglePause() {
  // IsPlaying reports the state of the outermost sequence for a nested tween, and neither Pause
  // nor Play acts on a nested tween, so toggling one has no effect.
  if (IsPlaying())
    Pause();
  else
    Play();
}

template <class Self>
void TweenControls<Self>::Restart(bool includeDelay, float changeDelayTo) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->Restart(handle_, includeDelay, changeDelayTo);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->Kill(handle_, complete);
}

template <class Self>
void TweenControls<Self>::Complete(bool withCallbacks) {
  TweenManager* m = nullptr;
  if (Resolve(handle_, &m)) m->Complete(handle_, withCallbacks);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return Resolve(handle_) != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  TweenManager* m = nullptr;
  return Resolve(handle_, &m) && m->IsPlaying(handle_);
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
  const Core* c = Resolve(handle_);
  // Once an auto-killed tween has been killed its handle is dead, so this reads false again, even
  // inside OnKill.
  return c && c->complete;
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  const Core* c = Resolve(handle_);
  if (!c) return 0;
  // A zero-length tween reports 0 even when it loops without end, since it completes at once.
  // Otherwise 0.5 s with 3 loops gives 1.5, or 0.5 without includeLoops.
  if (!includeLoops || c->duration <= 0) return c->duration;
  return c->loops < 0 ? -1.0f : c->duration * static_cast<float>(c->loops);
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
  const Core* c = Resolve(handle_);
  // Time spent in the delay counts as 0: a delay of 1 with 0.4 elapsed gives 0, not -0.6. The step
  // that finishes a tween may carry the result a little past its duration.
  return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Delay() const {
  const Core* c = Resolve(handle_);
  return c ? c->delay : 0.0f;
}

template <class Self>
int TweenControls<Self>::Loops() const {
  const Core* c = Resolve(handle_);
  return c ? c->loops : 0;
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
  const Core* c = Resolve(handle_);
  if (!c) return 0;
  // On completion the loop field holds the last loop's index, so three finished loops have loop 2
  // but must report 3. The minimum of 1 covers a zero-length tween set to loop without end, whose
  // count is -1.
  return c->complete ? std::max(c->loops, 1) : c->loop;
}

template <class Self>
float TweenControls<Self>::TimeScale() const {
  const Core* c = Resolve(handle_);
  return c ? c->timeScale : 1.0f;
}

// The member templates are defined in this source file, so both handle types are instantiated here
// for other sources to link against. Another Self type would need its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

namespace {
// Gives the manager only when the sequence itself is alive, so that builders on a dead handle do
// nothing and log nothing.
TweenManager* ManagerFor(TweenDetail::Handle h) { return Resolve(h) ? TweenManager::Find() : nullptr; }
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  // The added tween's handle is not checked here; AddTween warns when it is dead. The time
  // argument is ignored except with AddAt::Time.
  if (auto* m = ManagerFor(handle_)) m->AddTween(handle_, tween.GetHandle(), TweenManager::AddAt::End, 0);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* m = ManagerFor(handle_)) m->AddTween(handle_, tween.GetHandle(), TweenManager::AddAt::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto* m = ManagerFor(handle_)) m->AddTween(handle_, tween.GetHandle(), TweenManager::AddAt::Time, atTime);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* m = ManagerFor(handle_)) m->AddTween(handle_, tween.GetHandle(), TweenManager::AddAt::Front, 0);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* m = ManagerFor(handle_)) m->AddInterval(handle_, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* m = ManagerFor(handle_)) m->AddInterval(handle_, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (auto* m = ManagerFor(handle_)) m->AddCallback(handle_, std::move(callback), TweenManager::AddAt::End, 0);
  return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
  if (auto* m = ManagerFor(handle_)) m->AddCallback(handle_, std::move(callback), TweenManager::AddAt::Front, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
  if (auto* m = ManagerFor(handle_)) m->AddCallback(handle_, std::move(callback), TweenManager::AddAt::Time, atTime);
  return *this;
}

}  // namespace Engine
