#pragma once
// VelmoTween: a small tween that its owner keeps in one slot, creates into that slot, steps
// once per frame with Update(slot) and may kill. The tween empties the slot itself when it
// ends, so an animation runs exactly while its slot is set:
//
//   VelmoTweenSlot _animation;
//   VelmoTween_AnimFadeCanvasGroup::Create(_animation, 0, group, 0.3f, onDone, VelmoEases::Ease::Linear);
//   void Update() override { VelmoTween::Update(_animation); }
//
// A tween first moves on the first Update after its creation. However it ends, its completion
// callback runs exactly once, after the slot was emptied, so the callback may create the next
// tween into the same slot. A tween replaced in its slot by a new one never ends and never
// calls back. Main thread only.
#include <functional>
#include <memory>
#include <utility>

#include "ui/tween/velmo_eases.h"

namespace Velmo::UI {

class VelmoTween;

// The owner's field for one running tween. Not copyable: the slot is the tween's one owner.
class VelmoTweenSlot {
 public:
  VelmoTweenSlot() = default;
  VelmoTweenSlot(const VelmoTweenSlot&) = delete;
  VelmoTweenSlot& operator=(const VelmoTweenSlot&) = delete;
  VelmoTweenSlot(VelmoTweenSlot&&) = default;
  VelmoTweenSlot& operator=(VelmoTweenSlot&&) = default;

  explicit operator bool() const { return tween_ != nullptr; }
  VelmoTween* Get() const { return tween_.get(); }

 private:
  friend class VelmoTween;
  // Shared only for the length of a step, so that a tween whose callback replaces or kills it
  // lives until the step has returned.
  std::shared_ptr<VelmoTween> tween_;
};

class VelmoTween {
 public:
  enum class OnCompleteStatus { None = 0, Killed = 1, EndReached = 2, EndReachedAndKilled = 3 };
  using OnComplete = std::function<void(OnCompleteStatus status)>;

  VelmoTween(const VelmoTween&) = delete;
  VelmoTween& operator=(const VelmoTween&) = delete;
  virtual ~VelmoTween() = default;

  // Steps the tween in the slot by one frame; nothing for an empty slot.
  static void Update(VelmoTweenSlot& slot);
  // Ends the tween in the slot with EndReachedAndKilled (at its end) when complete, else with
  // Killed (where it stands). Returns whether the slot held a tween.
  static bool Kill(VelmoTweenSlot& slot, bool complete);
  // Ends the tween in the slot with the status when it is Killed or EndReachedAndKilled; other
  // statuses leave it running. Returns whether the slot held a tween. A first half's callback
  // that creates the second half calls this with its own status, so a kill reaches the end.
  static bool TryPropagateKill(VelmoTweenSlot& slot, OnCompleteStatus status);
  // The common end of a tween: empties the slot, moves to the end when the status completes,
  // calls back with the status, then drops the animated object.
  static void StopAndClear(VelmoTweenSlot& slot, OnCompleteStatus status);

 protected:
  // Only Create functions make tweens, always into a slot.
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

  VelmoTween(float duration, OnComplete onComplete, VelmoEases::Ease ease);

  template <class T, class... Args>
  static T& Construct(VelmoTweenSlot& slot, Args&&... args) {
    auto tween = std::make_shared<T>(ConstructionKey{}, std::forward<Args>(args)...);
    T& ref = *tween;
    slot.tween_ = std::move(tween);
    return ref;
  }

  // The time to add this frame: the scaled frame time unless a tween says otherwise.
  virtual float _deltaTime() const;
  // Applies an eased position (1 exactly at the end).
  virtual void Run(float animPos01) = 0;
  virtual void Stop(bool complete);
  // Drops the references to the animated object.
  virtual void Clear();

  // The real time of the frame, at most 0.1 s, so that a long stall moves a tween by 0.1 s only.
  static float UnscaledCappedDeltaTime();

  float _duration;
  OnComplete _onComplete;
  float _animElapsedTime = 0;
  VelmoEases::Function _easeFunction;
};

}  // namespace Velmo::UI
