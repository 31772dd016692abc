#pragma once
// TweenManager: the engine service that owns every tween and steps them once per frame, in the
// Update stage after the components' Update (Application::Stage::Update, order 0). Game code
// uses the handles (tween.h), the shortcuts and Engine::Tweening; this header is for plugins
// and tests.
//
// Records live in a pool that starts with the capacity set by SetCapacity and grows by one
// record whenever it is full; it never shrinks. A step of running tweens does not allocate.
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/inline_function.h"
#include "engine/core/application.h"
#include "engine/tween/record_array.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_key_index.h"
#include "engine/tween/tween_plugin.h"

namespace Engine {

namespace TweenDetail {
struct Core;
struct Callbacks;
struct SequenceData;
inline constexpr std::size_t kInlinePluginBytes = 112;
}  // namespace TweenDetail

class TweenManager final : public Service {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running application's manager, made on first use.
  static TweenManager& Current();
  // Nothing when no application runs or no tween was ever made.
  static TweenManager* Find();

  // Capacity made ready in advance; the pool grows past it when needed.
  void SetCapacity(int tweeners, int sequences);
  int TweenerCapacity() const { return tweenerCapacity_; }
  int SequenceCapacity() const { return sequenceCapacity_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }

  // A tweener of the given duration animating through plugin P, built in place.
  template <class P, class... Args>
  Tween NewTweener(float duration, Args&&... args) {
    void* storage = nullptr;
    const TweenDetail::Handle h = AllocateTweener(duration, sizeof(P), alignof(P), storage);
    AttachPlugin(h, new (storage) P(std::forward<Args>(args)...));
    return Tween(h);
  }
  Sequence NewSequence();

  // Steps every playing tween by the frame's time (called by the player loop).
  void Step();

  int ActiveCount() const { return activeTweeners_ + activeSequences_; }
  int ActiveTweeners() const { return activeTweeners_; }
  int ActiveSequences() const { return activeSequences_; }

  // --- used by the handles and Engine::Tweening ---
  bool Valid(TweenDetail::Handle h) const;
  TweenDetail::Core* Get(TweenDetail::Handle h);
  const TweenDetail::Core* Get(TweenDetail::Handle h) const;
  TweenDetail::Callbacks& CallbacksOf(const TweenDetail::Core& core);
  void SetCustomEase(TweenDetail::Handle h, EaseFunction curve);
  void SetDelay(TweenDetail::Handle h, float delay);
  void SetLoops(TweenDetail::Handle h, int loops, LoopType type);
  void SetLink(TweenDetail::Handle h, const GameObject& object, LinkBehaviour behaviour);
  void SetId(TweenDetail::Handle h, TweenId id);
  void SetTarget(TweenDetail::Handle h, TweenTarget target);
  void Play(TweenDetail::Handle h);
  void Pause(TweenDetail::Handle h);
  void Restart(TweenDetail::Handle h, bool includeDelay, float changeDelayTo);
  void Kill(TweenDetail::Handle h, bool complete);
  void Complete(TweenDetail::Handle h, bool withCallbacks);
  bool IsPlaying(TweenDetail::Handle h) const;

  enum class AddAt { End, Join, Time, Front };
  void AddTween(TweenDetail::Handle sequence, TweenDetail::Handle tween, AddAt where, float time);
  void AddInterval(TweenDetail::Handle sequence, float seconds, bool front);
  void AddCallback(TweenDetail::Handle sequence, InlineFunction<void()> callback, AddAt where, float time);

  // Operations on every active tween (in sequences too) that matches, in the order of the
  // tweens' making with each sequence before its content; they return how many tweens they
  // reached. With a target or an id they visit only the tweens filed under it.
  struct Filter {
    const TweenId* id = nullptr;
    const TweenTarget* target = nullptr;
  };
  int KillMatching(const Filter& filter, bool complete);
  int CompleteMatching(const Filter& filter, bool withCallbacks);
  int PauseMatching(const Filter& filter);
  int PlayMatching(const Filter& filter);
  // Active (and, when asked, playing) tweens that match.
  int CountMatching(const Filter& filter, bool playingOnly) const;

 private:
  struct RootEntry {
    std::uint32_t index;
    std::uint64_t serial;
  };
  struct Fire {
    bool own;    // the tween's own callbacks
    bool inner;  // the callbacks inside a sequence
    bool update = true;
  };
  class Busy;
  class MatchList;

  TweenDetail::Handle AllocateTweener(float duration, std::size_t size, std::size_t align, void*& storage);
  void AttachPlugin(TweenDetail::Handle h, TweenPlugin* plugin);
  std::uint32_t AllocateSlot(bool sequence);
  TweenDetail::Handle HandleOf(std::uint32_t index) const;
  std::uint32_t IndexOf(const TweenDetail::Core& core) const;
  TweenDetail::SequenceData& SeqOf(const TweenDetail::Core& core);
  TweenDetail::Core* Child(const TweenDetail::Core& sequence, std::uint32_t item);

  void StepRoot(TweenDetail::Core& t, float deltaTime, float unscaledDeltaTime);
  // Asks for the records a step of this root reads soon, the core first, then what it points to.
  void PrefetchRoot(std::uint32_t index) const;
  void PrefetchRootData(std::uint32_t index) const;
  void PrefetchRootItems(std::uint32_t index) const;
  bool CheckLink(TweenDetail::Core& t);
  void Goto(TweenDetail::Core& t, double time, Fire fire);
  void MoveTimeline(TweenDetail::Core& t, double position, bool fireInner);
  void MovePlayhead(TweenDetail::Core& s, double to, bool fireInner);
  void BeginLoop(TweenDetail::Core& t);
  float EasedPosition(const TweenDetail::Core& t, float x);
  void CompleteCore(TweenDetail::Core& t, bool withCallbacks);
  void KillCore(TweenDetail::Core& t);
  void CollectSubtree(std::uint32_t index, std::vector<std::uint32_t>& out);
  void Invoke(InlineFunction<void()>& callback);
  bool Matches(const TweenDetail::Core& t, const Filter& filter) const;
  void CollectMatching(const Filter& filter, std::vector<TweenDetail::Handle>& out) const;
  // Whether a comes before b in a walk of the roots in order, each sequence before its items.
  bool WalksBefore(const TweenDetail::Core& a, const TweenDetail::Core& b) const;
  int Depth(const TweenDetail::Core& t) const;
  int ForEachTopLevelMatching(const Filter& filter, void (TweenManager::*action)(TweenDetail::Handle));
  // Runs the action on every matching tween still alive when its turn comes; their count.
  template <class Action>
  int ForEachLiveMatching(const Filter& filter, Action&& action);
  void CollectMatchingIn(std::uint32_t index, const Filter& filter, std::vector<TweenDetail::Handle>& out) const;
  const TweenDetail::Core* RootOf(const TweenDetail::Core& t) const;
  void Release(std::uint32_t index);
  void FlushReleases();
  void CompactRoots();
  bool CanAddTo(TweenDetail::Core& s);

  Application& app_;
  Application::SystemId system_ = 0;
  TweenDetail::RecordArray<TweenDetail::Core> cores_;
  TweenDetail::RecordArray<TweenDetail::Callbacks> callbacks_;
  TweenDetail::RecordArray<TweenDetail::SequenceData> sequences_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> freeSequences_;
  std::vector<RootEntry> roots_;
  std::vector<std::uint32_t> pendingRelease_;
  // Per nesting depth of kills made by OnKill callbacks; a deque keeps outer ones in place.
  std::deque<std::vector<std::uint32_t>> killScratch_;
  std::deque<std::vector<InlineFunction<void()>>> killCallbacks_;
  int killDepth_ = 0;
  // The records by target address and by id, for the filtered operations.
  TweenDetail::KeyIndex byTarget_;
  TweenDetail::KeyIndex byId_;
  // Per nesting depth of filtered operations (a callback may start another).
  mutable std::deque<std::vector<TweenDetail::Handle>> matchLists_;
  mutable int matchDepth_ = 0;
  int busy_ = 0;
  int deadRoots_ = 0;
  int activeTweeners_ = 0;
  int activeSequences_ = 0;
  int tweenerCapacity_ = 0;
  int sequenceCapacity_ = 0;
  Ease defaultEase_ = Ease::OutQuad;
  bool defaultAutoKill_ = true;
  bool stepping_ = false;
};

}  // namespace Engine
