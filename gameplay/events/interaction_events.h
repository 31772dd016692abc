#pragma once
// The interaction events the gesture handler raises: a gesture acting on a tray item, or on the
// board.
//
// InteractAtBoardEvent's eight slot lists are worked out from the board when a listener first
// reads them, and kept: a listener that reads a list after an earlier listener changed the
// board sees the changed board. The board type provides
//
//   GetRawSlotsAt(focus)             -> the slots whose envelopes meet the touch envelope
//   RawSlotsToSlots(rawSlots, focus) -> their slot views
//   SlotsToEmbosses(slots)           -> (static) the embosses among them
//   RawSlotsToPairs(rawSlots, focus) -> their placed slot-gem pairs
//   ToFiltered(rawSlots)             -> those passing the board's current slot filter
//
// InteractAtBoardEvent is BasicInteractAtBoardEvent<BoardView>; the template lets the board be
// complete only where the event is used.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gameplay/events/gameplay_events.h"

namespace Engine {
class GestureRecognizer;
}

namespace Velmo::Gameplay::Sparvo {

// A gesture acts on a tray item. focus is the gesture's focus in screen pixels.
struct InteractAtShopItemEvent : EventArgs {
  using Base = EventArgs;
  InteractAtShopItemEvent(Engine::Ref<IShopItem> shopItem_, InteractionType interactionType_,
                          const Engine::GestureRecognizer* gesture_, Engine::Vector2 focus_)
      : shopItem(std::move(shopItem_)), interactionType(interactionType_), gesture(gesture_), focus(focus_) {}
  Engine::Ref<IShopItem> shopItem;
  InteractionType interactionType;
  const Engine::GestureRecognizer* gesture;
  Engine::Vector2 focus;
};

template <class Board>
class BasicInteractAtBoardEvent : public EventArgs {
 public:
  using Base = EventArgs;

  BasicInteractAtBoardEvent(Board* board_, InteractionType interactionType_, const Engine::GestureRecognizer* gesture_,
                            Engine::Vector2 focus_, int32_t touchCount_)
      : board(board_), interactionType(interactionType_), gesture(gesture_), focus(focus_), touchCount(touchCount_) {}

  Board* board;
  InteractionType interactionType;
  const Engine::GestureRecognizer* gesture;
  Engine::Vector2 focus;
  int32_t touchCount;

  const auto& rawSlots() const {
    return Lazy(rawSlots_, [&] { return board->GetRawSlotsAt(focus); });
  }
  const auto& slots() const {
    return Lazy(slots_, [&] { return board->RawSlotsToSlots(rawSlots(), focus); });
  }
  const auto& embosses() const {
    return Lazy(embosses_, [&] { return Board::SlotsToEmbosses(slots()); });
  }
  const auto& pairs() const {
    return Lazy(pairs_, [&] { return board->RawSlotsToPairs(rawSlots(), focus); });
  }
  const auto& filteredRawSlots() const {
    return Lazy(filteredRawSlots_, [&] { return board->ToFiltered(rawSlots()); });
  }
  const auto& filteredSlots() const {
    return Lazy(filteredSlots_, [&] { return board->RawSlotsToSlots(filteredRawSlots(), focus); });
  }
  const auto& filteredEmbosses() const {
    return Lazy(filteredEmbosses_, [&] { return Board::SlotsToEmbosses(filteredSlots()); });
  }
  const auto& filteredPairs() const {
    return Lazy(filteredPairs_, [&] { return board->RawSlotsToPairs(filteredRawSlots(), focus); });
  }

 private:
  using RawSlots = decltype(std::declval<Board&>().GetRawSlotsAt(Engine::Vector2{}));
  using FilteredRawSlots = decltype(std::declval<Board&>().ToFiltered(std::declval<const RawSlots&>()));
  using Slots = decltype(std::declval<Board&>().RawSlotsToSlots(std::declval<const RawSlots&>(), Engine::Vector2{}));
  using Embosses = decltype(Board::SlotsToEmbosses(std::declval<const Slots&>()));
  using Pairs = decltype(std::declval<Board&>().RawSlotsToPairs(std::declval<const RawSlots&>(), Engine::Vector2{}));

  template <class T, class Make>
  static const T& Lazy(std::optional<T>& cache, Make&& make) {
    if (!cache) cache.emplace(make());
    return *cache;
  }

  mutable std::optional<RawSlots> rawSlots_;
  mutable std::optional<Slots> slots_;
  mutable std::optional<Embosses> embosses_;
  mutable std::optional<Pairs> pairs_;
  mutable std::optional<FilteredRawSlots> filteredRawSlots_;
  mutable std::optional<Slots> filteredSlots_;
  mutable std::optional<Embosses> filteredEmbosses_;
  mutable std::optional<Pairs> filteredPairs_;
};

using InteractAtBoardEvent = BasicInteractAtBoardEvent<BoardView>;

}  // namespace Velmo::Gameplay::Sparvo
