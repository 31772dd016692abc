#pragma once
// Handles to tweens and sequences. A handle is a small value that names one tween for as long
// as it lives; once the tween is killed (or completes and auto-kills) the handle is inert:
// setters and controls do nothing and IsActive() is false. Setters chain:
//
//   Engine::DOAnchorPosX(rect, 10, 0.3f).SetEase(Engine::Ease::OutBack).SetId("x")
//       .SetLink(rect.GetGameObject()).OnComplete([] { ... });
#include <concepts>
#include <cstdint>
#include <functional>

#include "engine/core/inline_function.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class Component;
class GameObject;
class TweenManager;

namespace TweenDetail {
struct Handle {
  std::uint32_t index = 0;
  std::uint64_t serial = 0;  // 0: no tween
  bool operator==(const Handle&) const = default;
};
}  // namespace TweenDetail

template <class Self>
class TweenControls {
 public:
  using Callback = InlineFunction<void()>;

  // Settings. The ease of a sequence eases its whole timeline.
  Self& SetEase(Ease ease);
  Self& SetEase(EaseFunction curve);
  // Any curve with float Evaluate(float) const (an authored animation curve).
  template <class Curve>
    requires requires(const Curve& c, float t) {
      { c.Evaluate(t) } -> std::convertible_to<float>;
    }
  Self& SetEase(Curve curve) {
    return SetEase(EaseFunction([c = std::move(curve)](float t) { return c.Evaluate(t); }));
  }
  Self& SetDelay(float seconds);
  // loops: a count, or -1 for without end.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetTimeScale(float scale);
  // Runs on real time, whatever the game's time scale.
  Self& SetIgnoreTimeScale(bool ignore = true);
  Self& SetId(TweenId id);
  Self& SetTarget(TweenTarget target);
  Self& SetLink(const GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  // Links to the component's scene object.
  Self& SetLink(const Component& component, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  // Killed right after completing (the default), or kept, complete and paused, for Restart.
  Self& SetAutoKill(bool autoKill);

  // Callbacks (one of each; setting one again replaces it).
  Self& OnStart(Callback callback);         // first start, after the delay
  Self& OnPlay(Callback callback);          // start, and every resume after a pause
  Self& OnUpdate(Callback callback);        // every step, after the values are set
  Self& OnStepComplete(Callback callback);  // end of every loop
  Self& OnComplete(Callback callback);      // end of the last loop
  Self& OnKill(Callback callback);          // when killed, also right after an auto-killed completion

  // Control. Tweens inside a sequence follow it: Play, Pause and Restart do nothing on them.
  void Play();
  void Pause();
  void TogglePause();
  void Restart(bool includeDelay = true, float changeDelayTo = -1);
  // With complete, the tween first jumps to its end (Complete()).
  void Kill(bool complete = false);
  // Jumps to the end: values reach their ends, then OnUpdate, OnStepComplete and OnComplete
  // run. The callbacks inside a sequence (inserted callbacks and the nested tweens' own) are
  // skipped unless withCallbacks. A tween inside a sequence is then removed from it.
  void Complete(bool withCallbacks = false);

  // State.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop, or of all loops (-1 without end); the delay is not counted.
  float Duration(bool includeLoops = true) const;
  // Seconds played, delay not counted.
  float Elapsed() const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;
  float TimeScale() const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenControls& other) const { return handle_ == other.handle_; }
  TweenDetail::Handle GetHandle() const { return handle_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenDetail::Handle handle) : handle_(handle) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenDetail::Handle handle_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenDetail::Handle handle) : TweenControls(handle) {}
};

// A timeline of tweens, intervals and callbacks. Items can be added until the sequence first
// steps or is itself put in a sequence. A tween made alone can be added while it has not
// started yet; it then plays only as part of the sequence.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenDetail::Handle handle) : TweenControls(handle) {}
  operator Tween() const { return Tween(handle_); }

  // At the current end.
  Sequence& Append(const Tween& tween);
  // At the start of the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  // At 0, moving everything else later by the tween's length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& PrependCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);
};

}  // namespace Engine
