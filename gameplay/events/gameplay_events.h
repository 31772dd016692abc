#pragma once
// The gameplay events: what the board, the paint engine, the tray, the gesture handlers, the
// modes and the game screen tell each other during a game. They travel on the typed event bus
// (foundation/events/events_manager.h); each names its parent event as `Base`, so a listener of
// a parent class receives the events of its subclasses.
//
// Scene objects are held as Engine::Ref (null once destroyed). The bus may keep a copy of an
// event until the dispatch under way ends, so events are plain copyable values.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Gameplay::Sparvo {

class BoardView;
class BoardSlot;
class IShopItem;
class IGameMode;
class ByNumbersStep;

// The empty event-argument base of every gameplay event.
struct EventArgs {};

enum class AnimationState { WillBegin = 0, Ended = 1 };

enum class InteractionType { PanBegan = 0, PanExecuting = 1, PanEnded = 2, LongPress = 3, Tap = 4, Scale = 5 };

// A pair of slot and gem of the board.
struct BoardGemEvent : EventArgs {
  using Base = EventArgs;
  BoardGemEvent(Engine::Ref<BoardView> board_, Engine::Ref<BoardSlot> slot_, Engine::Ref<Gems::Gem> gem_)
      : board(std::move(board_)), slot(std::move(slot_)), gem(std::move(gem_)) {}
  Engine::Ref<BoardView> board;
  Engine::Ref<BoardSlot> slot;
  Engine::Ref<Gems::Gem> gem;
};

// The pair was made: the gem is about to fly into the slot, or is placed at once by a fill.
struct BoardGemAddingEvent : BoardGemEvent {
  using Base = BoardGemEvent;
  using BoardGemEvent::BoardGemEvent;
};
// The pair is among the board's placed pairs.
struct BoardGemAddedEvent : BoardGemEvent {
  using Base = BoardGemEvent;
  using BoardGemEvent::BoardGemEvent;
};
// The pair was taken out of the placed pairs.
struct BoardGemRemovingEvent : BoardGemEvent {
  using Base = BoardGemEvent;
  using BoardGemEvent::BoardGemEvent;
};
// The gem of a removed pair was destroyed.
struct BoardGemRemovedEvent : BoardGemEvent {
  using Base = BoardGemEvent;
  using BoardGemEvent::BoardGemEvent;
};

// The mode and the gesture handler are installed. The mode is owned by the game manager.
struct GameStartEvent : EventArgs {
  using Base = EventArgs;
  explicit GameStartEvent(IGameMode* gameMode_) : gameMode(gameMode_) {}
  IGameMode* gameMode;
};

struct GameLeaveEvent : EventArgs {
  using Base = EventArgs;
};

struct GameFinishEvent : EventArgs {
  using Base = EventArgs;
};

// The viewport is about to move onto an empty slot.
struct EmbossFocusEvent : EventArgs {
  using Base = EventArgs;
  EmbossFocusEvent(float duration_, float delay_) : duration(duration_), delay(delay_) {}
  float duration;  // seconds
  float delay;     // seconds
};

// Gem flights of the paint engine. A listener of BoardAnimationEvent gets all of them; one of
// BoardAnimationEvent::Add gets Paint and Drop.
struct BoardAnimationEvent : EventArgs {
  using Base = EventArgs;
  struct Add;
  struct Remove;
  struct Release;

  AnimationState state;

 protected:
  explicit BoardAnimationEvent(AnimationState state_) : state(state_) {}
};

struct BoardAnimationEvent::Add : BoardAnimationEvent {
  using Base = BoardAnimationEvent;
  struct Paint;
  struct Drop;

  Engine::Ref<IShopItem> source;
  Engine::Ref<BoardSlot> target;
  // Requests still waiting in the paint queue.
  int32_t pending;
  // Fill animations of the same gem key running (before the new one for WillBegin, after the
  // ended one for Ended).
  int32_t inProgress;

 protected:
  Add(AnimationState state_, Engine::Ref<IShopItem> source_, Engine::Ref<BoardSlot> target_, int32_t pending_,
      int32_t inProgress_)
      : BoardAnimationEvent(state_),
        source(std::move(source_)),
        target(std::move(target_)),
        pending(pending_),
        inProgress(inProgress_) {}
};

// A painted gem flies from its tray item to its slot.
struct BoardAnimationEvent::Add::Paint : BoardAnimationEvent::Add {
  using Base = BoardAnimationEvent::Add;
  Paint(AnimationState state_, Engine::Ref<IShopItem> source_, Engine::Ref<BoardSlot> target_, int32_t pending_,
        int32_t inProgress_)
      : Add(state_, std::move(source_), std::move(target_), pending_, inProgress_) {}
};

// A dropped gem flies into its slot.
struct BoardAnimationEvent::Add::Drop : BoardAnimationEvent::Add {
  using Base = BoardAnimationEvent::Add;
  Drop(AnimationState state_, Engine::Ref<IShopItem> source_, Engine::Ref<BoardSlot> target_, int32_t pending_,
       int32_t inProgress_)
      : Add(state_, std::move(source_), std::move(target_), pending_, inProgress_) {}
};

// A gem leaves its slot.
struct BoardAnimationEvent::Remove : BoardAnimationEvent {
  using Base = BoardAnimationEvent;
  Remove(AnimationState state_, Engine::Ref<BoardSlot> source_) : BoardAnimationEvent(state_), source(std::move(source_)) {}
  Engine::Ref<BoardSlot> source;
};

// A dragged gem flies back to its tray item.
struct BoardAnimationEvent::Release : BoardAnimationEvent {
  using Base = BoardAnimationEvent;
  Release(AnimationState state_, Engine::Ref<IShopItem> target_) : BoardAnimationEvent(state_), target(std::move(target_)) {}
  Engine::Ref<IShopItem> target;
};

// A painting gesture queued its first slot.
struct PaintSequenceWillStartEvent : EventArgs {
  using Base = EventArgs;
};

struct AutoFillWillStartEvent : EventArgs {
  using Base = EventArgs;
};

struct AutoFillDidCompleteEvent : EventArgs {
  using Base = EventArgs;
};

// A gem was taken out of a tray item and follows the finger.
struct ShopItemGrabEvent : EventArgs {
  using Base = EventArgs;
  ShopItemGrabEvent(Engine::Ref<IShopItem> shopItem_, Engine::Ref<Gems::Gem> item_)
      : shopItem(std::move(shopItem_)), item(std::move(item_)) {}
  Engine::Ref<IShopItem> shopItem;
  Engine::Ref<Gems::Gem> item;
};

// The animated addition of a tray item ended.
struct ShopItemAddEvent : EventArgs {
  using Base = EventArgs;
};

// The current by-numbers step changes; next is null after the last step. The steps belong to
// the level being played.
namespace ByNumbersModeEvents {
struct NextStepEvent : EventArgs {
  using Base = EventArgs;
  NextStepEvent(const ByNumbersStep* previous_, const ByNumbersStep* next_, bool skip_)
      : previous(previous_), next(next_), skip(skip_) {}
  const ByNumbersStep* previous;
  const ByNumbersStep* next;
  bool skip;
};
}  // namespace ByNumbersModeEvents

}  // namespace Velmo::Gameplay::Sparvo
