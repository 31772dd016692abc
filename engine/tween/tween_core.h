#pragma once
// The records behind tween handles. Internal to the tween library.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_plugin.h"
#include "engine/tween/tween_types.h"

namespace Engine {
class GameObject;
}

namespace Engine::TweenDetail {

inline constexpr std::uint32_t kNone = 0xffffffffu;

// Hot data, touched by every step.
struct Core {
  std::uint64_t serial = 0;  // 0 while the record is free or its tween was killed
  std::uint32_t opSerial = 0;  // bumped by every move, so a move notices another one made by a callback
  std::uint32_t index = 0;     // of this record in the pool
  std::uint32_t parent = kNone;  // the sequence holding this tween
  std::uint32_t parentItem = 0;
  std::uint32_t sequence = kNone;  // SequenceData of a sequence
  bool isSequence = false;
  bool playing = false;
  bool started = false;
  bool complete = false;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  bool playPending = false;  // OnPlay runs at the next move
  bool pausedByLink = false;
  bool customEase = false;
  bool pluginOnHeap = false;
  std::uint8_t callbackMask = 0;  // which callbacks are set (CallbackBit), so steps skip the cold data
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
  int loops = 1;  // -1: without end
  int loop = 0;   // current loop
  float duration = 0;
  float delay = 0;
  float timeScale = 1;
  double elapsed = 0;  // seconds since the start, delay included
  TweenId id;
  TweenTarget target;
  std::shared_ptr<ObjectLife> linkLife;
  const GameObject* linkObject = nullptr;
  TweenPlugin* plugin = nullptr;
  alignas(std::max_align_t) unsigned char storage[kInlinePluginBytes];
};

enum CallbackBit : std::uint8_t {
  kOnStart = 1,
  kOnPlay = 2,
  kOnUpdate = 4,
  kOnStepComplete = 8,
  kOnComplete = 16,
  kOnKill = 32,
};

// Cold data: callbacks and a custom ease.
struct Callbacks {
  InlineFunction<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;
  EaseFunction customEase;
  void Clear() { *this = Callbacks{}; }
};

// Kept small (a step reads every item of a sequence): a callback lives apart, in the
// sequence's list of callbacks.
struct SeqItem {
  std::uint32_t slot = kNone;      // kNone for a callback
  std::uint32_t callback = kNone;  // in SequenceData::callbacks, for a callback
  std::uint64_t serial = 0;
  double start = 0;
  double end = 0;
  bool removed = false;  // its tween was killed or completed on its own
};

enum class EventType : std::uint8_t { Start, End, Callback };
struct SeqEvent {
  double time;
  std::uint32_t item;
  EventType type;
};

struct SequenceData {
  std::vector<SeqItem> items;
  std::vector<InlineFunction<void()>> callbacks;
  std::vector<SeqEvent> events;  // by time; equal times in the order they were added
  double joinTime = 0;
  double playhead = 0;
  bool fresh = true;  // the loop has just begun: events at the playhead itself are still due
  void Clear() {
    items.clear();
    callbacks.clear();
    events.clear();
    joinTime = 0;
    playhead = 0;
    fresh = true;
  }
};

}  // namespace Engine::TweenDetail
