/*
 * Turns recognizer callbacks into interaction events on the bus, or into direct calls to the tray
 * and the viewport. A pan belongs to one target from start to end: OnPanStart records it in
 * current, OnPan and OnPanEnded act on it, and the end clears it. While it is set, taps, long
 * presses and further pan starts are ignored, but scaling and rotation still work. Enable supplies
 * the manager and the tray these handlers rely on.
 */
#include "gameplay/gestures/default_game_gestures.h"

#include "engine/input/gesture_recognizers.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/board_view.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/gestures/gesture_manager.h"
#include "gameplay/session/game_manager.h"

namespace Velmo::Gameplay::Sparvo {
namespace {
using Utility::Events::EventsManager;
}

void DefaultGameGestures::Enable(GameManager& manager_) {
  manager = &manager_;
  shop = manager_.GetElement<ShopRef>();
}

void DefaultGameGestures::Disable() {
  current = Current::None;
  currentItem.Reset();
}

// The board is fetched anew for each event; without a manager or a board the gesture is dropped
// silently.
void DefaultGameGestures::RaiseBoard(InteractionType type, const Engine::GestureRecognizer& g) {
  BoardView* board = manager ? manager->Board() : nullptr;
  if (!board) return;
  EventsManager::Invoke(this, InteractAtBoardEvent(board, type, &g, g.FocusPosition(), g.TouchCount()));
}

void DefaultGameGestures::RaiseItem(InteractionType type, const ShopItemRef& item, const Engine::GestureRecognizer& g) {
  EventsManager::Invoke(this, InteractAtShopItemEvent(item, type, &g, g.FocusPosition()));
}

void DefaultGameGestures::OnTap(const Engine::TapGestureRecognizer& g, GameGestureCollider&) {
  if (current != Current::None) return;
  RaiseBoard(InteractionType::Tap, g);
}

// A tap on a locked item is passed on as a tap on the tray, whose handler is empty, so no item
// event is raised.
void DefaultGameGestures::OnTap(const Engine::TapGestureRecognizer& g, const ShopItemRef& item) {
  if (current != Current::None || !item) return;
  if (!item->IsUnlocked()) {
    if (IShop* tray = shop.Get()) OnTap(g, *tray);
    return;
  }
  RaiseItem(InteractionType::Tap, item, g);
}

void DefaultGameGestures::OnTap(const Engine::TapGestureRecognizer&, IShop&) {}

void DefaultGameGestures::OnLongPress(const Engine::LongPressGestureRecognizer& g, GameGestureCollider&) {
  if (current != Current::None) return;
  RaiseBoard(InteractionType::LongPress, g);
}

void DefaultGameGestures::OnLongPress(const Engine::LongPressGestureRecognizer& g, const ShopItemRef& item) {
  if (current != Current::None || !item) return;
  if (!item->IsUnlocked()) {
    if (IShop* tray = shop.Get()) OnLongPress(g, *tray);
    return;
  }
  RaiseItem(InteractionType::LongPress, item, g);
}

void DefaultGameGestures::OnLongPress(const Engine::LongPressGestureRecognizer&, IShop&) {}

void DefaultGameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, GameGestureCollider&) {
  if (current != Current::None) return;
  current = Current::Board;
  RaiseBoard(InteractionType::PanBegan, g);
}

void DefaultGameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, IShop&) {
  if (current != Current::None || GestureManager::IsVertical(g)) return;
  // The cast gives null both for a tray that cannot be dragged and for one that is gone. current
  // is set only afterwards, so a failed start claims nothing.
  auto* draggable = dynamic_cast<IDraggableShop*>(shop.Get());
  if (!draggable) return;
  current = Current::Shop;
  draggable->StartDragContent(g.FocusPosition());
}

void DefaultGameGestures::OnPanStart(const Engine::PanGestureRecognizer& g, const ShopItemRef& item) {
  if (current != Current::None || !item) return;
  // Only a vertical pan on an unlocked item takes the item. A sideways pan goes on to the tray and
  // can scroll it; a vertical pan on a locked item goes there too, but is refused by the tray's
  // own direction test.
  if (!GestureManager::IsVertical(g) || !item->IsUnlocked()) {
    if (IShop* tray = shop.Get()) OnPanStart(g, *tray);
    return;
  }
  current = Current::ShopItem;
  // Kept because OnPan and OnPanEnded receive only the recognizer, not the item.
  currentItem = item;
  RaiseItem(InteractionType::PanBegan, item, g);
}

void DefaultGameGestures::OnPan(const Engine::PanGestureRecognizer& g) {
  switch (current) {
    case Current::Board: RaiseBoard(InteractionType::PanExecuting, g); break;
    case Current::ShopItem: RaiseItem(InteractionType::PanExecuting, currentItem, g); break;
    case Current::Shop:
      // Once the tray refuses a drag step the pan is given up: later moves find None, and
      // OnPanEnded does not stop the content a second time.
      if (auto* draggable = dynamic_cast<IDraggableShop*>(shop.Get()); draggable && !draggable->TryDragContent(g.FocusPosition())) {
        draggable->StopDragContent();
        current = Current::None;
      }
      break;
    case Current::None: break;
  }
}

void DefaultGameGestures::OnPanEnded(const Engine::PanGestureRecognizer& g) {
  switch (current) {
    case Current::Board: RaiseBoard(InteractionType::PanEnded, g); break;
    case Current::ShopItem: RaiseItem(InteractionType::PanEnded, currentItem, g); break;
    case Current::Shop:
      if (auto* draggable = dynamic_cast<IDraggableShop*>(shop.Get())) draggable->StopDragContent();
      break;
    case Current::None: break;
  }
  // Cleared after the raise, which takes currentItem by reference. If current stayed set, later
  // taps, long presses and pans would be ignored.
  current = Current::None;
  currentItem.Reset();
}

void DefaultGameGestures::OnScale(const Engine::ScaleGestureRecognizer& g) {
  if (!manager) return;
  // The viewport is scaled before the event is raised, so listeners run after the change.
  manager->ScaleViewport(g.FocusPosition(), g.ScaleMultiplier());
  RaiseBoard(InteractionType::Scale, g);
}

void DefaultGameGestures::OnScaleEnded(const Engine::ScaleGestureRecognizer& g) {
  BoardView* board = manager ? manager->Board() : nullptr;
  if (!board) return;
  // With the default minScale of 0.3, a board at 0.25 has its whole transformation reset, while
  // one at exactly 0.3 or above goes to ResetViewportScale with the gesture's focus.
  if (board->GetTransform().LocalScale().x < SparvoGameplayConfig::InstanceOrDefault()->viewport.minScale)
    board->ResetTransformation();
  else
    manager->ResetViewportScale(g.FocusPosition());
}

void DefaultGameGestures::OnRotate(const Engine::RotateGestureRecognizer& g) {
  // Unlike scaling, rotation raises no interaction event.
  if (manager) manager->RotateViewport(g.FocusPosition(), g.RotationDelta());
}

}  // namespace Velmo::Gameplay::Sparvo
