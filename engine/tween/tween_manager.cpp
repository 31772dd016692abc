/*
 * Owns the pool of tween records, moves the top-level ones once per update, and ends them. Step
 * hands each root to StepRoot, which advances its time with Goto; MoveTimeline then applies the
 * value through the plugin or, for a sequence, MovePlayhead calls Goto on the nested tweens. User
 * callbacks may kill, restart or create tweens at nearly any point, so code that runs one compares
 * serial and opSerial afterwards and stops if either changed. Killing zeroes the serials at once,
 * but the records are cleaned and reused only when the outermost Busy guard ends.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_core.h"

namespace Engine {

using TweenDetail::Callbacks;
using TweenDetail::Core;
using TweenDetail::EventType;
using TweenDetail::Handle;
using TweenDetail::kNone;
using TweenDetail::SeqEvent;
using TweenDetail::SeqItem;
using TweenDetail::SequenceData;

namespace {

// Serials are unique for the whole run, so a handle never matches a record of another manager.
std::uint64_t nextSerial = 1;

constexpr int kDefaultTweeners = 200;
constexpr int kDefaultSequences = 50;
// A step that would cross more loops than this skips the callbacks of the ones in between.
constexpr int kMaxLoopsPerMove = 1000;
// Room made in advance in the outermost kill's lists: a frame that kills a small tree (a UI
// tween ending, a flight's sequence) allocates nothing, even in the manager's first kill.
constexpr size_t kKillScratchRoom = 64;

}  // namespace

// Public operations hold this while they run: records killed meanwhile are released only once
// the outermost operation ends, so no callback can see a record reused under it.
class TweenManager::Busy {
 public:
  explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
  ~Busy() {
    // A Kill called from a callback during Step brings the count from 2 back to 1 and releases
    // nothing; Step's own guard does it at the end.
    if (--m_.busy_ == 0) m_.FlushReleases();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenManager& m_;
};

// A list of matching handles for one filtered operation, reused from one call to the next at
// the same nesting depth, so that the operations allocate nothing once the lists have grown.
class TweenManager::MatchList {
 public:
  explicit MatchList(const TweenManager& m) : m_(m) {
    // An outer list's pointer is still in use when a nested operation appends here, so matchLists_
    // must keep its elements in place as it grows.
    if (m_.matchDepth_ >= static_cast<int>(m_.matchLists_.size())) m_.matchLists_.emplace_back();
    list_ = &m_.matchLists_[static_cast<size_t>(m_.matchDepth_++)];
    list_->clear();
  }
  // Lists are handed out like a stack, so they have to be destroyed in the reverse order of their
  // creation.
  ~MatchList() { --m_.matchDepth_; }
  MatchList(const MatchList&) = delete;
  MatchList& operator=(const MatchList&) = delete;
  std::vector<Handle>& operator*() { return *list_; }

 private:
  const TweenManager& m_;
  std::vector<Handle>* list_;
};

TweenManager::TweenManager() : app_(Application::Current()) {
  system_ = app_.AddSystem(Application::Stage::Update, 0, [this] { Step(); });
  SetCapacity(kDefaultTweeners, kDefaultSequences);
  killScratch_.emplace_back().reserve(kKillScratchRoom);
  killCallbacks_.emplace_back().reserve(kKillScratchRoom);
}

TweenManager::~TweenManager() {
  // The application is going: tweens end without callbacks.
  app_.RemoveSystem(system_);
  // Walks the whole pool rather than roots_, since a killed record that is not yet released still
  // holds its plugin. Released records have a null plugin and are skipped.
  for (size_t i = 0; i < cores_.size(); ++i) {
    Core& core = cores_[i];
    if (core.plugin) {
      // The plugin was built in raw storage, so its destructor is called by hand and the memory is
      // freed separately, and only when it came from the heap.
      core.plugin->~TweenPlugin();
      if (core.pluginOnHeap) ::operator delete(core.plugin);
      core.plugin = nullptr;
    }
  }
}

TweenManager& TweenManager::Current() { return Application::Current().GetService<TweenManager>(); }

// Tests for an application before asking for it, so that handles can still be queried when none is
// running.
TweenManager* TweenManager::Find() {
  return Application::HasCurrent() ? Application::Current().FindService<TweenManager>() : nullptr;
}

// Grows the pools and never shrinks them; negative counts are taken as 0. Tweeners and sequences
// share the record pool, so the defaults make 200 + 50 = 250 records and 50 timelines.
void TweenManager::SetCapacity(int tweeners, int sequences) {
  tweeners = std::max(tweeners, 0);
  sequences = std::max(sequences, 0);
  const size_t slots = static_cast<size_t>(tweeners) + static_cast<size_t>(sequences);
  if (cores_.size() < slots) {
    const size_t first = cores_.size();
    while (cores_.size() < slots) {
      cores_.emplace_back();
      callbacks_.emplace_back();
    }
    // The free list is popped from its back, so indexes are pushed highest first: with 250 new
    // records the first one handed out is 0.
    for (size_t i = slots; i-- > first;) freeSlots_.push_back(static_cast<std::uint32_t>(i));
    // The key indexes need a link for each record before any id or target can be filed for it.
    byTarget_.Resize(cores_.size());
    byId_.Resize(cores_.size());
  }
  if (sequences_.size() < static_cast<size_t>(sequences)) {
    const size_t first = sequences_.size();
    while (sequences_.size() < static_cast<size_t>(sequences)) {
      SequenceData& data = sequences_.emplace_back();
      data.items.reserve(8);
      data.callbacks.reserve(4);
      data.events.reserve(16);
    }
    for (size_t i = sequences_.size(); i-- > first;) freeSequences_.push_back(static_cast<std::uint32_t>(i));
  }
  roots_.reserve(slots);
  pendingRelease_.reserve(slots);
  // These capacities do not limit anything. They are the counts beyond which AllocateSlot logs
  // that it raised them.
  tweenerCapacity_ = std::max(tweenerCapacity_, tweeners);
  sequenceCapacity_ = std::max(sequenceCapacity_, sequences);
}

// ---------------------------------------------------------------------------------------------
// Records

std::uint32_t TweenManager::AllocateSlot(bool sequence) {
  if (freeSlots_.empty()) {
    // Full: the pool doubles, the new records taken lowest index first.
    const size_t grow = std::max<size_t>(16, cores_.size());
    // References to records and timelines are held across callbacks that may create tweens and so
    // land here. Growing cores_, callbacks_ and sequences_ must therefore leave existing elements
    // where they are.
    for (size_t i = 0; i < grow; ++i) {
      cores_.emplace_back();
      callbacks_.emplace_back();
    }
    for (size_t i = cores_.size(); i-- > cores_.size() - grow;) freeSlots_.push_back(static_cast<std::uint32_t>(i));
    byTarget_.Resize(cores_.size());
    byId_.Resize(cores_.size());
  }
  const std::uint32_t index = freeSlots_.back();
  freeSlots_.pop_back();
  Core& c = cores_[index];
  // Resets what the previous tween left in the record. The callbacks are not reset here, because
  // Release has already cleared them where any were set.
  c = Core{};
  c.index = index;
  // A fresh serial keeps old handles to this index dead after the record is reused.
  c.serial = nextSerial++;
  c.playing = true;
  c.playPending = true;
  c.autoKill = defaultAutoKill_;
  c.isSequence = sequence;
  if (sequence) {
    if (freeSequences_.empty()) {
      const size_t grow = std::max<size_t>(4, sequences_.size());
      for (size_t i = 0; i < grow; ++i) sequences_.emplace_back();
      for (size_t i = sequences_.size(); i-- > sequences_.size() - grow;)
        freeSequences_.push_back(static_cast<std::uint32_t>(i));
    }
    c.sequence = freeSequences_.back();
    freeSequences_.pop_back();
    if (++activeSequences_ > sequenceCapacity_) {
      // The 51st sequence with a capacity of 50 raises it to 100, so the message appears once per
      // doubling rather than for each new sequence.
      sequenceCapacity_ = std::max(sequenceCapacity_ * 2, activeSequences_);
      Debug::Log("[Tween] Sequence capacity raised to " + std::to_string(sequenceCapacity_));
    }
  } else if (++activeTweeners_ > tweenerCapacity_) {
    tweenerCapacity_ = std::max(tweenerCapacity_ * 2, activeTweeners_);
    Debug::Log("[Tween] Tweener capacity raised to " + std::to_string(tweenerCapacity_));
  }
  // Each new tween starts as a root, even one about to be put in a sequence. AddTween leaves this
  // entry behind, and walks over the roots skip it by its parent.
  roots_.push_back({index, c.serial});
  return index;
}

// Gives back raw storage in which the caller builds the plugin before passing it to AttachPlugin.
// Until then the plugin is null and moving the tween applies nothing.
Handle TweenManager::AllocateTweener(float duration, size_t size, size_t align, void*& storage) {
  const std::uint32_t index = AllocateSlot(false);
  Core& c = cores_[index];
  // A negative or non-finite duration becomes 0, which makes the tween complete on its first move
  // past the delay.
  c.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  c.ease = defaultEase_;
  if (size <= TweenDetail::kInlinePluginBytes && align <= alignof(std::max_align_t)) {
    storage = c.storage;
    c.pluginOnHeap = false;
  } else {
    storage = ::operator new(size);
    // Remembered so that Release and the destructor know whether there is memory to free besides
    // running the plugin's destructor.
    c.pluginOnHeap = true;
  }
  return HandleOf(index);
}

void TweenManager::AttachPlugin(Handle h, TweenPlugin* plugin) {
  if (Core* c = Get(h)) c->plugin = plugin;
}

Sequence TweenManager::NewSequence() {
  const std::uint32_t index = AllocateSlot(true);
  Core& c = cores_[index];
  // Linear whatever the default ease is, because the ease of a sequence warps its whole timeline,
  // including the nested tweens.
  c.ease = Ease::Linear;
  SeqOf(c).Clear();
  return Sequence(HandleOf(index));
}

Handle TweenManager::HandleOf(std::uint32_t index) const { return {index, cores_[index].serial}; }

std::uint32_t TweenManager::IndexOf(const Core& core) const { return core.index; }

bool TweenManager::Valid(Handle h) const {
  // The test for 0 is needed because free and killed records have serial 0 too: a default handle
  // would otherwise match a free record 0.
  return h.serial != 0 && h.index < cores_.size() && cores_[h.index].serial == h.serial;
}

Core* TweenManager::Get(Handle h) { return Valid(h) ? &cores_[h.index] : nullptr; }
const Core* TweenManager::Get(Handle h) const { return Valid(h) ? &cores_[h.index] : nullptr; }

Callbacks& TweenManager::CallbacksOf(const Core& core) { return callbacks_[core.index]; }

// Valid only for a sequence whose record is not yet released; for a plain tween the sequence field
// is kNone and no index at all.
SequenceData& TweenManager::SeqOf(const Core& core) { return sequences_[core.sequence]; }

Core* TweenManager::Child(const Core& sequence, std::uint32_t item) {
  const SeqItem& it = sequences_[sequence.sequence].items[item];
  // Callback items have no slot. The serial comparison below also rejects a record that was
  // released and given to another tween.
  if (it.removed || it.slot == kNone) return nullptr;
  Core& c = cores_[it.slot];
  return c.serial == it.serial ? &c : nullptr;
}

// Parents are stored as bare indexes without a serial. That works because KillCore ends a sequence
// together with its living content, so a living tween's parents are alive.
const Core* TweenManager::RootOf(const Core& t) const {
  const Core* c = &t;
  while (c->parent != kNone) c = &cores_[c->parent];
  return c;
}

void TweenManager::Release(std::uint32_t index) {
  Core& c = cores_[index];
  if (c.plugin) {
    c.plugin->~TweenPlugin();
    if (c.pluginOnHeap) ::operator delete(c.plugin);
    c.plugin = nullptr;
  }
  if (c.sequence != kNone) {
    // Cleared before it goes on the free list, so that a sequence created by a destructor run here
    // cannot receive a half-emptied timeline.
    sequences_[c.sequence].Clear();
    freeSequences_.push_back(c.sequence);
    c.sequence = kNone;
  }
  c.target = TweenTarget{};
  c.linkLife.reset();
  c.linkObject = nullptr;
  c.id = TweenId{};
  // Killing leaves a record filed under its keys until this point, so lookups through the indexes
  // have to skip records whose serial is 0.
  byTarget_.Set(index, 0);
  byId_.Set(index, 0);
  // The two flags tell whether the cold record was used at all, which spares reading it for tweens
  // without callbacks or a custom curve.
  if (c.callbackMask || c.customEase) callbacks_[index].Clear();
  c.callbackMask = 0;
  // Done last: a destructor above may start a new tween, and it must not be given this record
  // while it is still being cleared.
  freeSlots_.push_back(index);
}

void TweenManager::FlushReleases() {
  // With the count raised, a guard taken inside a destructor cannot start a second flush. Whatever
  // it kills joins pendingRelease_ and is picked up by the loop below.
  ++busy_;  // destructors of captured state may call back into the manager
  while (!pendingRelease_.empty()) {
    const std::uint32_t index = pendingRelease_.back();
    pendingRelease_.pop_back();
    Release(index);
  }
  --busy_;
  // Compaction costs a pass over the roots, so outside a step it waits until more than 64 entries
  // are dead and they outnumber the rest: 100 dead of 150 qualifies, 100 of 300 does not. It must
  // not happen while Step walks roots_ by index.
  if (!stepping_ && deadRoots_ > 64 && deadRoots_ * 2 > static_cast<int>(roots_.size())) CompactRoots();
}

void TweenManager::CompactRoots() {
  // Drops entries of killed tweens and of those now inside a sequence. The remaining roots keep
  // their creation order, which is also the order in which they step.
  std::erase_if(roots_, [this](const RootEntry& e) {
    const Core& c = cores_[e.index];
    return c.serial != e.serial || c.parent != kNone;
  });
  deadRoots_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void TweenManager::Step() {
  Busy busy(*this);
  stepping_ = true;
  const float dt = Time::DeltaTime();
  const float udt = Time::UnscaledDeltaTime();
  // Tweens made by callbacks during this step wait for the next one.
  const size_t count = roots_.size();
  // The records are far apart in memory: each root's are asked for a few roots ahead, so that
  // their loads overlap instead of waiting one after another.
  constexpr size_t kCoreAhead = 6, kDataAhead = 4, kItemsAhead = 2;
  for (size_t i = 0; i < count; ++i) {
    // The three stages follow each other for one root: the record of root 10 is requested at i =
    // 4, its timeline at 6 and its items at 8, and it is stepped at 10. Each stage reads pointers
    // that the one before has fetched.
    if (i + kCoreAhead < count) PrefetchRoot(roots_[i + kCoreAhead].index);
    if (i + kDataAhead < count) PrefetchRootData(roots_[i + kDataAhead].index);
    if (i + kItemsAhead < count) PrefetchRootItems(roots_[i + kItemsAhead].index);
    // Copied, because a callback that creates a tween appends to roots_ and may move its storage.
    const RootEntry e = roots_[i];
    Core& t = cores_[e.index];
    // The tween may have been killed or added to a sequence since the entry was made, possibly by
    // a root stepped earlier in this loop.
    if (t.serial != e.serial || t.parent != kNone) continue;
    StepRoot(t, dt, udt);
  }
  stepping_ = false;
  if (deadRoots_ > 0) CompactRoots();
}

void TweenManager::PrefetchRoot(std::uint32_t index) const {
  const Core& c = cores_[index];
  __builtin_prefetch(&c.serial);
  __builtin_prefetch(&c.linkLife);
}

void TweenManager::PrefetchRootData(std::uint32_t index) const {
  const Core& c = cores_[index];
  if (c.linkLife) __builtin_prefetch(c.linkLife.get());
  if (c.sequence != kNone) {
    const SequenceData& d = sequences_[c.sequence];
    __builtin_prefetch(&d);
  }
}

void TweenManager::PrefetchRootItems(std::uint32_t index) const {
  const Core& c = cores_[index];
  if (c.sequence == kNone) return;
  const SequenceData& d = sequences_[c.sequence];
  // A sequence of a few tweens: its items in two lines, its events in one or two.
  const char* items = reinterpret_cast<const char*>(d.items.data());
  const char* events = reinterpret_cast<const char*>(d.events.data());
  // Prefetches are hints and do not fault, so the lengths of the two lists need not be checked
  // first.
  __builtin_prefetch(items);
  __builtin_prefetch(items + 64);
  __builtin_prefetch(events);
  __builtin_prefetch(events + 64);
}

// Returns false when the link killed the tween; the caller must then leave the record alone.
bool TweenManager::CheckLink(Core& t) {
  if (!t.linkLife) return true;
  if (!t.linkLife->object) {
    KillCore(t);
    return false;
  }
  if (t.linkBehaviour == LinkBehaviour::KillOnDestroy) return true;
  // The raw object pointer may be followed here only because the life record has just shown that
  // the object still exists.
  const bool active = t.linkObject->ActiveInHierarchy();
  switch (t.linkBehaviour) {
    case LinkBehaviour::KillOnDisable:
      if (!active) {
        KillCore(t);
        return false;
      }
      break;
    case LinkBehaviour::PauseOnDisable:
    case LinkBehaviour::PauseOnDisablePlayOnEnable:
      if (!active) {
        if (t.playing && !t.complete) {
          t.playing = false;
          // Marks a pause made by the link. A tween the user had already paused is not marked, so
          // enabling the object again does not resume it.
          t.pausedByLink = true;
        }
      } else if (t.pausedByLink && t.linkBehaviour == LinkBehaviour::PauseOnDisablePlayOnEnable) {
        t.pausedByLink = false;
        t.playing = true;
        // A resume by the link counts as a play, so OnPlay runs with the next move.
        t.playPending = true;
      }
      break;
    default:
      break;
  }
  return true;
}

void TweenManager::StepRoot(Core& t, float deltaTime, float unscaledDeltaTime) {
  if (!CheckLink(t)) return;
  if (!t.playing || t.complete) return;
  const double delta = static_cast<double>(t.ignoreTimeScale ? unscaledDeltaTime : deltaTime) * t.timeScale;
  // The first move goes ahead even with a zero delta, so a tween without delay starts and shows
  // its first value while game time stands still. After that a zero delta is skipped and OnUpdate
  // does not run.
  if (t.started && !(delta > 0)) return;
  const std::uint64_t serial = t.serial;
  Goto(t, t.elapsed + std::max(0.0, delta), {true, true});
  // A callback may have killed the tween, or restarted it and so cleared complete; in either case
  // the automatic kill must not follow. Comparing serials works because no record is reused while
  // Step holds its guard.
  if (t.serial == serial && t.complete && t.autoKill) KillCore(t);
}

float TweenManager::EasedPosition(const Core& t, float x) {
  // The custom curve wins over the named ease, and its input is clamped to 0..1.
  if (t.customEase) {
    auto& curve = callbacks_[IndexOf(t)].customEase;
    return curve ? curve(Mathf::Clamp01(x)) : Mathf::Clamp01(x);
  }
  return Evaluate(t.ease, x);
}

void TweenManager::Invoke(InlineFunction<void()>& callback) {
  if (!callback) return;
  // Moved out while it runs, so that it may replace itself; moving does not allocate.
  InlineFunction<void()> run = std::move(callback);
  try {
    run();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  // Put back only if the slot is still empty; otherwise the callback has installed a successor,
  // which must stay. The slot is empty during the call, so a callback that triggers itself again
  // does not recurse.
  if (!callback) callback = std::move(run);
}

// Moves a tween to a time since its start (delay included), forward or back. Forward moves run
// the callbacks fire allows; backward moves are silent. Returns early when a callback killed
// the tween or moved it itself.
void TweenManager::Goto(Core& t, double time, Fire fire) {
  // Moving a finished tween further ahead does nothing; only a move back in time reopens it.
  if (t.complete && time >= t.elapsed) return;
  const std::uint64_t serial = t.serial;
  // Any move of this tween started by a callback raises the counter again, which makes alive()
  // false here. The outer move then stops instead of overwriting the newer position.
  const std::uint32_t op = ++t.opSerial;
  auto alive = [&] { return t.serial == serial && t.opSerial == op; };
  // The callbacks are cold data: read only when one is set.
  auto run = [&](std::uint8_t bit, InlineFunction<void()> Callbacks::*which) {
    if (t.callbackMask & bit) Invoke(callbacks_[t.index].*which);
  };

  const double previous = t.elapsed;
  t.elapsed = time;
  const bool forward = time >= previous;
  // The waiting time is recorded but nothing starts yet. A started tween moved back into its delay
  // goes on instead, so that its values return to the start.
  if (time < t.delay && (forward || !t.started)) return;  // waiting out the delay

  if (!t.started) {
    // Set before any callback and never cleared, so Startup and OnStart happen once per tween,
    // however often it loops or restarts.
    t.started = true;
    if (t.plugin) {
      if (!t.plugin->TargetAlive()) {
        KillCore(t);
        return;
      }
      t.plugin->Startup();
    }
    if (fire.own) {
      run(TweenDetail::kOnStart, &Callbacks::onStart);
      if (!alive()) return;
    }
  }
  // A silent or backward move leaves the flag set, so OnPlay waits for the next forward move that
  // may run callbacks.
  if (t.playPending && fire.own && forward) {
    t.playPending = false;
    run(TweenDetail::kOnPlay, &Callbacks::onPlay);
    if (!alive()) return;
  }

  // Time past the delay, split below into a loop and a time within it. With delay 1, duration 0.5
  // and time 1.7, p is 0.7, which is loop 1 at local time 0.2.
  const double p = std::max(0.0, time - t.delay);
  const int loops = t.duration > 0 ? t.loops : 1;
  bool complete;
  int loop;
  double local;
  // A zero-length tween is finished at once, whatever its loop count; this also keeps the division
  // below away from 0.
  if (t.duration <= 0) {
    complete = true;
    loop = 0;
    local = 0;
  } else if (loops > 0 && p >= static_cast<double>(t.duration) * loops) {
    complete = true;
    // The end belongs to the last loop, not to the start of the next: three loops of 0.5 at p =
    // 1.5 give loop 2 at 0.5, rather than loop 3 at 0.
    loop = loops - 1;
    local = t.duration;
  } else {
    complete = false;
    const double whole = std::floor(p / t.duration);
    // Limited before the cast, since a very short endless tween could exceed an int. Staying one
    // below the maximum leaves room for the loop counter.
    loop = whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() - 1 : static_cast<int>(whole);
    local = p - static_cast<double>(loop) * t.duration;
  }

  auto positionIn = [&](int loopIndex, double localTime) {
    // Yoyo runs odd loops in reverse: with duration 0.5, local time 0.2 in loop 1 is position 0.3.
    const bool backward = t.loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    return backward ? t.duration - localTime : localTime;
  };

  if (forward) {
    // A jump from loop 0 to loop 5000 sets the counter to 4999, so the loop below runs once
    // instead of 5000 times.
    if (loop - t.loop > kMaxLoopsPerMove) t.loop = loop - 1;
    while (t.loop < loop) {
      // Each crossed loop is first taken to its own end, so a sequence passes its remaining events
      // before the next loop begins.
      MoveTimeline(t, positionIn(t.loop, t.duration), fire.inner);
      if (!alive()) return;
      if (fire.own) {
        run(TweenDetail::kOnStepComplete, &Callbacks::onStepComplete);
        if (!alive()) return;
      }
      // Advanced before BeginLoop, which reads the counter to tell in which direction the new loop
      // runs.
      ++t.loop;
      BeginLoop(t);
      if (!alive()) return;
    }
    MoveTimeline(t, positionIn(loop, local), fire.inner);
  } else {
    // Cleared before the values move, so that a finished tween can run forward and complete again.
    t.complete = false;
    t.loop = loop;
    MoveTimeline(t, positionIn(loop, local), false);
  }
  if (!alive()) return;
  if (fire.own && fire.update) {
    run(TweenDetail::kOnUpdate, &Callbacks::onUpdate);
    if (!alive()) return;
  }
  if (complete && forward) {
    t.complete = true;
    // A nested tween keeps its flag, since its sequence drives it and may rewind it for another
    // pass.
    if (t.parent == kNone) t.playing = false;
    if (fire.own) {
      // The last loop ends here rather than in the loop above: with three loops, two
      // OnStepComplete calls come from there and the third from this line.
      run(TweenDetail::kOnStepComplete, &Callbacks::onStepComplete);
      if (!alive()) return;
      run(TweenDetail::kOnComplete, &Callbacks::onComplete);
    }
  }
}

void TweenManager::BeginLoop(Core& t) {
  if (!t.isSequence) return;
  SequenceData& d = SeqOf(t);
  const bool backwardLoop = t.loopType == LoopType::Yoyo && (t.loop % 2) == 1;
  // A reversed pass starts at the far end and plays backward, where no events fire, so there is
  // nothing to rewind or mark.
  if (backwardLoop) return;
  if (t.loopType != LoopType::Yoyo) MovePlayhead(t, 0, false);  // rewind for the next pass
  // Lets items at time 0 fire again in the new pass. A forward Yoyo pass needs no rewind, as the
  // reversed pass before it has already brought the playhead back.
  d.fresh = true;
}

void TweenManager::MoveTimeline(Core& t, double position, bool fireInner) {
  if (!t.isSequence) {
    if (!t.plugin) return;
    // Checked before each apply, because the target can die between two moves while the tween goes
    // on.
    if (!t.plugin->TargetAlive()) {
      KillCore(t);
      return;
    }
    // A zero-length tween has no position to divide by and goes straight to its end value.
    float k = t.duration > 0 ? EasedPosition(t, static_cast<float>(position / t.duration)) : 1.0f;
    // Each finished loop adds a whole 1 to the factor, so the values go on from where they were:
    // halfway through loop 2 with a linear ease gives 2.5.
    if (t.loopType == LoopType::Incremental && t.loops != 1) k += static_cast<float>(t.loop);
    t.plugin->Apply(k);
    return;
  }
  double head = position;
  // A linear sequence uses the position as it is and is spared the rounding of a trip through
  // float.
  if (t.duration > 0 && (t.customEase || t.ease != Ease::Linear)) {
    const float x = static_cast<float>(position / t.duration);
    head = static_cast<double>(EasedPosition(t, x)) * t.duration;
    // An ease may overshoot 0..1, but the playhead must stay on the timeline.
    head = std::clamp(head, 0.0, static_cast<double>(t.duration));
  }
  MovePlayhead(t, head, fireInner);
}

// Moves a sequence's playhead within one pass. Forward: the events passed run in time order
// (starts, ends, callbacks), then the tweens under the playhead move to it. Backward: the
// tweens now ahead of the playhead go back to their start, latest first, without callbacks.
void TweenManager::MovePlayhead(Core& s, double to, bool fireInner) {
  SequenceData& d = SeqOf(s);
  const std::uint64_t serial = s.serial;
  const std::uint32_t op = s.opSerial;
  auto alive = [&] { return s.serial == serial && s.opSerial == op; };
  const double from = d.playhead;

  auto childTime = [](const SeqItem& item, const Core& child, double head) {
    // An item's start lies after the child's own delay, so the delay is added back to get the
    // child's elapsed time. With delay 0.2 and an item from 1.2 to 1.7, a playhead at 1.5 gives
    // 0.3 + 0.2 = 0.5.
    return std::clamp(head - item.start, 0.0, item.end - item.start) + child.delay;
  };
  auto linkOk = [this](Core& child) {
    // A tween inside a sequence dies with its own link; pausing links do not apply to it.
    if (child.linkLife && !child.linkLife->object) {
      KillCore(child);
      return false;
    }
    return true;
  };

  // Normally a playhead that stands still has nothing to do, but at the start of a pass a move
  // from 0 to 0 must still run the events at 0.
  if (to > from || (d.fresh && to >= from)) {
    // The nested tweens' records are loaded together rather than one by one as they move.
    for (const SeqItem& item : d.items)
      if (item.slot != kNone) {
        const Core& child = cores_[item.slot];
        __builtin_prefetch(&child.serial);
        __builtin_prefetch(child.storage);
      }
    const bool inclusive = d.fresh;
    d.fresh = false;
    // Stored before any event runs, so that a move made from a callback begins at the new place.
    d.playhead = to;
    const size_t count = d.events.size();
    for (size_t e = 0; e < count; ++e) {
      const SeqEvent ev = d.events[e];
      if (ev.time > to) break;
      // Events exactly at the old playhead ran in the previous move and are skipped, except at the
      // start of a pass, when nothing has run yet.
      if (ev.time < from || (ev.time == from && !inclusive)) continue;
      if (ev.type == EventType::Callback) {
        if (fireInner && !d.items[ev.item].removed) {
          Invoke(d.callbacks[d.items[ev.item].callback]);
          if (!alive()) return;
        }
        continue;
      }
      Core* child = Child(s, ev.item);
      if (!child || !linkOk(*child)) continue;
      const SeqItem& item = d.items[ev.item];
      if (ev.type == EventType::Start) {
        // Starts the child at the beginning of its first loop. Update is off, since the End event
        // or the pass below moves it again and runs OnUpdate then.
        if (!child->started) Goto(*child, child->delay, {fireInner, fireInner, false});
      } else {
        // Takes the child to its exact end even if the playhead jumped far past it, so a tween
        // shorter than one frame still reaches its final value.
        Goto(*child, childTime(item, *child, item.end), {fireInner, fireInner});
      }
      if (!alive()) return;
    }
    for (std::uint32_t i = 0; i < d.items.size(); ++i) {
      const SeqItem& item = d.items[i];
      // The end is excluded because the End event has already handled it. Items of zero length
      // never match and are served by their events alone.
      if (item.slot == kNone || !(item.start <= to && to < item.end)) continue;
      Core* child = Child(s, i);
      if (!child || !linkOk(*child)) continue;
      Goto(*child, childTime(item, *child, to), {fireInner, fireInner});
      if (!alive()) return;
    }
    return;
  }
  if (to >= from) return;
  d.playhead = to;
  // Latest first matters when several tweens set the same value: the earliest one's start is
  // applied last and remains. Moving from 2 to 0.5 resets a tween that starts at 1, while the pass
  // below places one spanning 0 to 2 at 0.5.
  for (size_t e = d.events.size(); e-- > 0;) {
    const SeqEvent ev = d.events[e];
    if (ev.type != EventType::Start || !(ev.time > to && ev.time <= from)) continue;
    Core* child = Child(s, ev.item);
    if (!child || !child->started) continue;
    Goto(*child, child->delay, {false, false});
    if (!alive()) return;
  }
  for (std::uint32_t i = 0; i < d.items.size(); ++i) {
    const SeqItem& item = d.items[i];
    if (item.slot == kNone || !(item.start <= to && to < item.end)) continue;
    Core* child = Child(s, i);
    if (!child) continue;
    Goto(*child, childTime(item, *child, to), {false, false});
    if (!alive()) return;
  }
}

// ---------------------------------------------------------------------------------------------
// Ending

void TweenManager::CompleteCore(Core& t, bool withCallbacks) {
  if (t.complete) return;
  const std::uint64_t serial = t.serial;
  // An endless tween in loop index 4 gets a count of 5, which gives it an end to jump to. The
  // change is permanent, so a later restart plays five loops.
  if (t.loops < 0) t.loops = t.loop + 1;  // a tween without end completes its current loop
  const int loops = t.duration > 0 ? std::max(t.loops, 1) : 1;
  const double end = static_cast<double>(t.delay) + static_cast<double>(t.duration) * loops;
  // The tween's own callbacks are held back and run once below, so completing three loops at once
  // gives one OnStepComplete, not three. Taking the later of the two times keeps the move forward.
  Goto(t, std::max(end, t.elapsed), {false, withCallbacks});
  // The move may have killed the tween because its target was gone, or a nested callback may have
  // moved it elsewhere.
  if (t.serial != serial || !t.complete) return;
  // Read after the move, which raised the counter itself; from here on a change means that a
  // callback interfered.
  const std::uint32_t op = t.opSerial;
  auto alive = [&] { return t.serial == serial && t.opSerial == op; };
  auto run = [&](std::uint8_t bit, InlineFunction<void()> Callbacks::*which) {
    if (t.callbackMask & bit) Invoke(callbacks_[t.index].*which);
  };
  run(TweenDetail::kOnUpdate, &Callbacks::onUpdate);
  if (!alive()) return;
  run(TweenDetail::kOnStepComplete, &Callbacks::onStepComplete);
  if (!alive()) return;
  run(TweenDetail::kOnComplete, &Callbacks::onComplete);
}

void TweenManager::CollectSubtree(std::uint32_t index, std::vector<std::uint32_t>& out) {
  const Core& c = cores_[index];
  if (c.isSequence) {
    const SequenceData& d = sequences_[c.sequence];
    for (std::uint32_t i = 0; i < d.items.size(); ++i)
      if (Core* child = Child(c, i)) CollectSubtree(child->index, out);
  }
  // Added after its content, which gives the order in which the OnKill callbacks run.
  out.push_back(index);
}

// Kills a tween and everything inside it: every record goes dead at once (their handles are
// inert), then the OnKill callbacks run, the nested tweens' first, each sequence after its
// content.
void TweenManager::KillCore(Core& t) {
  // Makes killing twice harmless, for instance when an OnKill callback kills its own tween again.
  if (t.serial == 0) return;
  Busy busy(*this);
  const std::uint32_t index = IndexOf(t);
  // An OnKill callback may kill other tweens while this call still walks its lists, so each
  // nesting depth has a pair of its own. Adding a pair must not move the existing ones, as
  // references to them are held.
  if (killDepth_ >= static_cast<int>(killScratch_.size())) {
    killScratch_.emplace_back();
    killCallbacks_.emplace_back();
  }
  auto& doomed = killScratch_[killDepth_];
  auto& kills = killCallbacks_[killDepth_];
  ++killDepth_;
  doomed.clear();
  kills.clear();
  CollectSubtree(index, doomed);
  if (t.parent != kNone) {
    Core& parent = cores_[t.parent];
    // The parent skips the item from now on, but its length and the times of its other items stay
    // the same.
    if (parent.serial != 0) sequences_[parent.sequence].items[t.parentItem].removed = true;
  } else {
    // Counted for roots only: the entry of a nested tween was already counted when it joined its
    // sequence.
    ++deadRoots_;
  }
  for (std::uint32_t i : doomed) {
    Core& c = cores_[i];
    // From here handles to the record are dead. The whole subtree is marked before the first
    // callback runs, so no callback sees a half-killed sequence.
    c.serial = 0;
    c.playing = false;
    if (c.isSequence)
      --activeSequences_;
    else
      --activeTweeners_;
    // Taken out of the record, so the callbacks can run after the whole subtree has been marked.
    if (c.callbackMask & TweenDetail::kOnKill) kills.push_back(std::move(callbacks_[i].onKill));
    pendingRelease_.push_back(i);
  }
  for (auto& kill : kills) Invoke(kill);
  // Destroys the captured state now rather than at the next kill. The depth is still raised, so a
  // destructor that kills a tween uses another pair of lists.
  kills.clear();
  --killDepth_;
}

// ---------------------------------------------------------------------------------------------
// Handles

void TweenManager::SetCustomEase(Handle h, EaseFunction curve) {
  if (Core* c = Get(h)) {
    // No curve where there was none: the callbacks' record (another cache line) stays unread.
    if (!c->customEase && !curve) return;
    c->customEase = static_cast<bool>(curve);
    callbacks_[h.index].customEase = std::move(curve);
  }
}

void TweenManager::SetDelay(Handle h, float delay) {
  Core* c = Get(h);
  if (!c) return;
  // The item's start and end and the sequence's length were computed with this delay when the
  // tween was added, so it has to stay fixed. The same holds for the loop count in SetLoops.
  if (c->parent != kNone) {
    Debug::LogWarning("[Tween] The delay of a tween inside a sequence cannot change");
    return;
  }
  c->delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
}

void TweenManager::SetLoops(Handle h, int loops, LoopType type) {
  Core* c = Get(h);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("[Tween] The loops of a tween inside a sequence cannot change");
    return;
  }
  // Any negative count means endless and is stored as -1, the value other code tests for; 0
  // becomes 1.
  c->loops = loops < 0 ? -1 : std::max(loops, 1);
  c->loopType = type;
}

void TweenManager::SetLink(Handle h, const GameObject& object, LinkBehaviour behaviour) {
  if (Core* c = Get(h)) {
    // The shared life record outlives the object and tells when it is gone, which the raw pointer
    // beside it cannot do.
    c->linkLife = object.Life();
    c->linkObject = &object;
    c->linkBehaviour = behaviour;
  }
}

void TweenManager::SetId(Handle h, TweenId id) {
  if (Core* c = Get(h)) {
    c->id = id;
    // Index and record must change together, or a lookup by id would miss the tween.
    byId_.Set(h.index, id.Key());
  }
}

void TweenManager::SetTarget(Handle h, TweenTarget target) {
  if (Core* c = Get(h)) {
    // The address is read before the target is moved into the record.
    byTarget_.Set(h.index, reinterpret_cast<std::uintptr_t>(target.Address()));
    c->target = std::move(target);
  }
}

void TweenManager::Play(Handle h) {
  Core* c = Get(h);
  // A complete tween cannot be resumed, only restarted. One that is already playing returns here
  // too, so OnPlay is not queued again.
  if (!c || c->parent != kNone || c->complete || c->playing) return;
  c->playing = true;
  c->pausedByLink = false;
  c->playPending = true;
}

void TweenManager::Pause(Handle h) {
  Core* c = Get(h);
  if (!c || c->parent != kNone) return;
  c->playing = false;
  // Turns a pause made by the link into a deliberate one, so that enabling the object does not
  // undo it.
  c->pausedByLink = false;
}

bool TweenManager::IsPlaying(Handle h) const {
  const Core* c = Get(h);
  if (!c) return false;
  // A nested tween has no play state of its own to ask: it runs when its outermost sequence does
  // and it has not finished itself.
  const Core* root = RootOf(*c);
  return root->playing && !root->complete && !c->complete;
}

void TweenManager::Restart(Handle h, bool includeDelay, float changeDelayTo) {
  Core* c = Get(h);
  if (!c || c->parent != kNone) return;
  Busy busy(*this);
  // The default of -1 fails this test and keeps the present delay.
  if (changeDelayTo >= 0) c->delay = changeDelayTo;
  if (c->started) {
    // Puts the values back to the start without callbacks. It must come before the fields below
    // are reset, because the move works from the old time and loop.
    Goto(*c, c->delay, {false, false});
    // The move kills the tween when its target is gone, and a dead record must not be set playing.
    if (!Valid(h)) return;
  }
  // Without the delay the clock starts at its end: a delay of 1 sets elapsed to 1, and the next
  // step plays at once.
  c->elapsed = includeDelay ? 0.0 : c->delay;
  c->loop = 0;
  c->complete = false;
  c->playing = true;
  c->pausedByLink = false;
  c->playPending = true;
  // Stops a move still in progress when Restart is called from one of the tween's own callbacks;
  // otherwise that move would go on with the old position.
  ++c->opSerial;
  if (c->isSequence) {
    SeqOf(*c).playhead = 0;
    SeqOf(*c).fresh = true;
  }
}

void TweenManager::Kill(Handle h, bool complete) {
  Core* c = Get(h);
  if (!c) return;
  Busy busy(*this);
  if (complete) CompleteCore(*c, false);
  // A callback run by the completion may already have killed the tween. The guard above keeps the
  // record from being reused, so the pointer is still good.
  if (Valid(h)) KillCore(*c);
}

void TweenManager::Complete(Handle h, bool withCallbacks) {
  Core* c = Get(h);
  if (!c) return;
  Busy busy(*this);
  CompleteCore(*c, withCallbacks);
  // A nested tween is killed even with auto-kill off, which takes it out of its sequence;
  // otherwise the playhead would move it again.
  if (Valid(h) && c->complete && (c->autoKill || c->parent != kNone)) KillCore(*c);
}

// ---------------------------------------------------------------------------------------------
// Sequences

bool TweenManager::CanAddTo(Core& s) {
  if (!s.isSequence) return false;
  // Started sequences run callbacks through references into their lists, which an insertion could
  // move. Refusing nested ones keeps the times their parent worked out valid, and also rules out
  // cycles: if A holds B, adding A to B fails.
  if (s.started || s.parent != kNone) {
    Debug::LogWarning("[Tween] A sequence that has started or is inside another one takes no more items");
    return false;
  }
  return true;
}

namespace {

void InsertEvent(std::vector<SeqEvent>& events, SeqEvent ev, bool front) {
  auto less = [](const SeqEvent& a, const SeqEvent& b) { return a.time < b.time; };
  // Front items go before events of equal time, others after them. A prepended 0.5 s tween thus
  // ends before the former first item, now shifted to 0.5, starts.
  auto it = front ? std::lower_bound(events.begin(), events.end(), ev, less)
                  : std::upper_bound(events.begin(), events.end(), ev, less);
  events.insert(it, ev);
}

// Moves everything by the same amount, so the events stay sorted. The join time is left to the
// caller.
void Shift(SequenceData& d, double by) {
  for (auto& item : d.items) {
    item.start += by;
    item.end += by;
  }
  for (auto& ev : d.events) ev.time += by;
}

}  // namespace

void TweenManager::AddTween(Handle sequence, Handle tween, AddAt where, float time) {
  Core* s = Get(sequence);
  Core* c = Get(tween);
  if (!s || !CanAddTo(*s)) return;
  if (!c || c == s) {
    Debug::LogWarning("[Tween] Only a living tween other than the sequence itself can be added to it");
    return;
  }
  if (c->parent != kNone || c->started) {
    Debug::LogWarning("[Tween] A tween already in a sequence or already started cannot be added to a sequence");
    return;
  }
  if (c->loops < 0) {
    Debug::LogWarning("[Tween] A tween without end plays once inside a sequence");
    // An endless item would have no end to place on the timeline, nor would the items appended
    // after it.
    c->loops = 1;
  }
  SequenceData& d = SeqOf(*s);
  // The span covers the loops and the length adds the delay: delay 0.2 and two loops of 0.5 give a
  // span of 1.0 and a length of 1.2.
  const double span = static_cast<double>(c->duration) * (c->duration > 0 ? c->loops : 1);
  const double length = c->delay + span;
  double at = 0;
  switch (where) {
    case AddAt::End: at = s->duration; break;
    case AddAt::Join: at = d.joinTime; break;
    case AddAt::Time: at = std::isfinite(time) ? std::max(0.0f, time) : 0.0; break;
    case AddAt::Front:
      // Done before the new item is added, so that the item itself stays at 0.
      Shift(d, length);
      s->duration = static_cast<float>(s->duration + length);
      at = 0;
      break;
  }
  SeqItem item;
  item.slot = tween.index;
  item.serial = tween.serial;
  item.start = at + c->delay;
  item.end = item.start + span;
  const std::uint32_t itemIndex = static_cast<std::uint32_t>(d.items.size());
  d.items.push_back(std::move(item));
  const bool front = where == AddAt::Front;
  InsertEvent(d.events, {at + c->delay, itemIndex, EventType::Start}, front);
  InsertEvent(d.events, {at + length, itemIndex, EventType::End}, front);
  // The place before the delay, so a joined tween lines up with where this one begins to wait, not
  // with where it begins to move.
  d.joinTime = at;
  // An item inserted within the present length does not extend the sequence; one that ends later
  // does.
  s->duration = std::max(s->duration, static_cast<float>(at + length));
  c->parent = sequence.index;
  c->parentItem = itemIndex;
  // The tween's entry in roots_ is stale from now on and waits for the next compaction.
  ++deadRoots_;
}

void TweenManager::AddInterval(Handle sequence, float seconds, bool front) {
  Core* s = Get(sequence);
  if (!s || !CanAddTo(*s)) return;
  // An interval adds no item, just length; a negative or non-finite one counts as 0.
  const double length = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
  SequenceData& d = SeqOf(*s);
  if (front) {
    Shift(d, length);
    d.joinTime = 0;
  } else {
    // A Join after an appended interval starts together with it: with a length of 2 and an
    // interval of 1, the joined tween begins at 2, not 3.
    d.joinTime = s->duration;
  }
  s->duration = static_cast<float>(s->duration + length);
}

void TweenManager::AddCallback(Handle sequence, InlineFunction<void()> callback, AddAt where, float time) {
  Core* s = Get(sequence);
  if (!s || !CanAddTo(*s)) return;
  SequenceData& d = SeqOf(*s);
  double at = 0;
  switch (where) {
    case AddAt::End: at = s->duration; break;
    case AddAt::Join: at = d.joinTime; break;
    case AddAt::Time: at = std::isfinite(time) ? std::max(0.0f, time) : 0.0; break;
    // Unlike a prepended tween, a callback takes no time, so nothing is shifted; it just goes
    // ahead of other events at 0.
    case AddAt::Front: at = 0; break;
  }
  SeqItem item;
  item.start = item.end = at;
  item.callback = static_cast<std::uint32_t>(d.callbacks.size());
  d.callbacks.push_back(std::move(callback));
  const std::uint32_t itemIndex = static_cast<std::uint32_t>(d.items.size());
  d.items.push_back(std::move(item));
  InsertEvent(d.events, {at, itemIndex, EventType::Callback}, where == AddAt::Front);
  d.joinTime = at;
  s->duration = std::max(s->duration, static_cast<float>(at));
}

// ---------------------------------------------------------------------------------------------
// Filtered operations

bool TweenManager::Matches(const Core& t, const Filter& filter) const {
  // A filter part that is not set accepts any tween, while a set id never matches a tween without
  // one.
  if (filter.id && !(t.id.IsSet() && t.id == *filter.id)) return false;
  if (filter.target && !t.target.Matches(*filter.target)) return false;
  return true;
}

void TweenManager::CollectMatchingIn(std::uint32_t index, const Filter& filter, std::vector<Handle>& out) const {
  const Core& c = cores_[index];
  // Added before its content, so a matching sequence comes ahead of the tweens inside it.
  if (Matches(c, filter)) out.push_back({index, c.serial});
  if (!c.isSequence) return;
  const SequenceData& d = sequences_[c.sequence];
  for (const SeqItem& item : d.items) {
    if (item.removed || item.slot == kNone || cores_[item.slot].serial != item.serial) continue;
    CollectMatchingIn(item.slot, filter, out);
  }
}

void TweenManager::CollectMatching(const Filter& filter, std::vector<Handle>& out) const {
  if (!filter.target && !filter.id) {
    for (const RootEntry& e : roots_) {
      const Core& c = cores_[e.index];
      if (c.serial != e.serial || c.parent != kNone) continue;
      CollectMatchingIn(e.index, filter, out);
    }
    return;
  }
  // Every living record is reached by the walk of the roots, so the ones filed under the key
  // are all there is to match; they are put in the walk's order.
  const size_t first = out.size();
  // With both parts set the target narrows the search, and Matches checks the id for each
  // candidate.
  const TweenDetail::KeyIndex& index = filter.target ? byTarget_ : byId_;
  const std::uintptr_t key =
      filter.target ? reinterpret_cast<std::uintptr_t>(filter.target->Address()) : filter.id->Key();
  // An unset id or a null target has key 0, which files nothing, so such a filter finds no tween
  // rather than all of them.
  for (std::uint32_t i = index.First(key); i != TweenDetail::KeyIndex::kEnd; i = index.Next(i)) {
    const Core& c = cores_[i];
    // Killed records stay filed until they are released, so the serial is tested as well.
    if (c.serial != 0 && Matches(c, filter)) out.push_back({i, c.serial});
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [this](Handle a, Handle b) { return WalksBefore(cores_[a.index], cores_[b.index]); });
}

int TweenManager::Depth(const Core& t) const {
  int depth = 0;
  for (const Core* c = &t; c->parent != kNone; c = &cores_[c->parent]) ++depth;
  return depth;
}

bool TweenManager::WalksBefore(const Core& a, const Core& b) const {
  const Core* x = &a;
  const Core* y = &b;
  const int depthA = Depth(a), depthB = Depth(b);
  // Lifts the deeper tween to the other's level, so that the climb below can go up both chains in
  // step.
  for (int d = depthA; d > depthB; --d) x = &cores_[x->parent];
  for (int d = depthB; d > depthA; --d) y = &cores_[y->parent];
  // One inside the other: the sequence comes first.
  if (x == y) return depthA < depthB;
  // Ends at the latest at two different roots, whose parents are both kNone. For tweens in two
  // nested sequences of one parent, it stops at those two sequences and compares their places.
  while (x->parent != y->parent) {
    x = &cores_[x->parent];
    y = &cores_[y->parent];
  }
  // Roots in the order they were made (their serials), items in their sequence's order.
  return x->parent == kNone ? x->serial < y->serial : x->parentItem < y->parentItem;
}

template <class Action>
int TweenManager::ForEachLiveMatching(const Filter& filter, Action&& action) {
  Busy busy(*this);
  // Declared after the guard and so destroyed before it: the list is given back before the guard
  // releases records, whose destructors may start another filtered operation.
  MatchList list(*this);
  std::vector<Handle>& found = *list;
  CollectMatching(filter, found);
  int count = 0;
  for (Handle h : found) {
    // An earlier action may have ended this one. When a sequence and its child both match, killing
    // the sequence ends the child too, and the count is 1.
    if (!Valid(h)) continue;
    ++count;
    action(h);
  }
  return count;
}

int TweenManager::KillMatching(const Filter& filter, bool complete) {
  return ForEachLiveMatching(filter, [&](Handle h) { Kill(h, complete); });
}

int TweenManager::CompleteMatching(const Filter& filter, bool withCallbacks) {
  return ForEachLiveMatching(filter, [&](Handle h) { Complete(h, withCallbacks); });
}

// Needs no guard, since Pause and Play just set flags: they run no callbacks and kill nothing.
int TweenManager::ForEachTopLevelMatching(const Filter& filter, void (TweenManager::*action)(Handle)) {
  MatchList list(*this);
  std::vector<Handle>& found = *list;
  CollectMatching(filter, found);
  int count = 0;
  for (Handle h : found) {
    Core* c = Get(h);
    // Nested tweens follow their sequence, so they are neither acted on nor counted.
    if (!c || c->parent != kNone) continue;
    ++count;
    (this->*action)(h);
  }
  return count;
}

int TweenManager::PauseMatching(const Filter& filter) { return ForEachTopLevelMatching(filter, &TweenManager::Pause); }

int TweenManager::PlayMatching(const Filter& filter) { return ForEachTopLevelMatching(filter, &TweenManager::Play); }

int TweenManager::CountMatching(const Filter& filter, bool playingOnly) const {
  MatchList list(*this);
  std::vector<Handle>& found = *list;
  CollectMatching(filter, found);
  int count = 0;
  for (Handle h : found)
    if (!playingOnly || IsPlaying(h)) ++count;
  return count;
}

}  // namespace Engine
