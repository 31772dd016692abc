/*
 * Turns board gestures and tray events into painting, removing or viewport moves. The choice is
 * made when a pan begins and held in painting, removing and moving. AddGem and RemoveGem set the
 * board filters at that point, and later pan events work on the filtered lists. PanEnded and Tap
 * finish with ResetPanState, which undoes all of this. currentItem therefore lives for a single
 * gesture, while the lasting choice is the selection in the tray, kept by SetSelectedForType.
 */
#include "gameplay/modes/free_mode.h"

#include "engine/input/gesture_recognizers.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/gestures/gesture_manager.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gems/views/gem.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Utility::Events::EventsManager;
using Utility::DeviceUtility;

void Haptic() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

}  // namespace

void FreeMode::Enable(GameManager& manager_) {
  manager = &manager_;
  shopRef = manager_.GetElement<ShopRef>();
  // With no tray, shop is null: AddGem and long presses do nothing, while removing gems and moving
  // the view still work.
  shop = shopRef ? &dynamic_cast<IScrollableShop&>(*shopRef.Get()) : nullptr;  // a tray that cannot scroll throws
  EventsManager::RegisterEvent<ShopItemGrabEvent>(HANDLERS, [this](const void*, const ShopItemGrabEvent& e) { OnGrabShopItem(e); });
  EventsManager::RegisterEvent<InteractAtBoardEvent>(HANDLERS,
                                                     [this](const void*, const InteractAtBoardEvent& e) { OnInteractAtBoard(e); });
  EventsManager::RegisterEvent<InteractAtShopItemEvent>(
      HANDLERS, [this](const void*, const InteractAtShopItemEvent& e) { OnInteractAtShopItem(e); });
}

void FreeMode::Disable() {
  EventsManager::UnregisterEvents(HANDLERS);
  ResetPanState();
}

// currentItem is released because the next gesture picks its own. The filters must go too, or they
// would hold that gesture to the previous cut or key.
void FreeMode::ResetPanState() {
  if (manager) {
    if (currentItem) {
      manager->DropShopItem(currentItem);
      currentItem.Reset();
    }
    if (BoardView* board = manager->Board()) board->ClearFilters();
    manager->StopPaintEffect();
  }
  painting = removing = moving = false;
}

// When no item is selected for the cut, this returns with painting and moving both false, so the
// rest of the pan does nothing and a second finger does not start a move.
void FreeMode::AddGem(BoardSlot& slot, BoardView& board) {
  if (!shop) return;
  currentItem = shop->GetFirstSelectedItemForShape(slot.Shape());
  if (!currentItem) return;
  board.SetFiltersFromType(slot.Shape());
  if (PaintEngine* engine = manager->PaintEngine()) engine->SetGemIDForVFX(currentItem->GetGemId());
  manager->StartPaintSlot(slot, currentItem);
  manager->StartPaintEffect();
  painting = true;
}

// Filtering by the first gem's key is what limits the pairs that later pan events hand to
// RemovePairs.
void FreeMode::RemoveGem(const BoardViewPair& pair, BoardView& board, bool pan) {
  if (pair.gem) board.SetFiltersFromGemId(pair.gem->ID());
  if (PaintEngine* engine = manager->PaintEngine()) engine->AnimateGemRemovalFromSlotToShop(pair, pan);
  removing = true;
}

// Leaves currentItem and the filters in place; ResetPanState deals with them when the pan ends.
void FreeMode::SwitchToMoving() {
  manager->StopPaintEffect();
  painting = removing = false;
  moving = true;
}

void FreeMode::OnInteractAtBoard(const InteractAtBoardEvent& e) {
  if (!manager || !e.board) return;
  BoardView& board = *e.board;
  const auto* pan = dynamic_cast<const Engine::PanGestureRecognizer*>(e.gesture);
  switch (e.interactionType) {
    case InteractionType::PanBegan: {
      const auto& slots = e.slots();
      if (!slots.empty() && e.touchCount == 1) {
        BoardSlot& slot = *slots.front();
        if (slot.IsEmpty())
          AddGem(slot, board);
        else if (auto pair = board.TryGetPairFromSlot(slot))
          RemoveGem(*pair, board, true);
      } else {
        board.StopFocus();
        moving = true;
      }
      break;
    }
    case InteractionType::PanExecuting:
      if (painting) {
        // Two fingers switch to moving and fall through, so this same event already moves the
        // viewport; one finger paints and returns.
        if (e.touchCount == 2) {
          SwitchToMoving();
        } else if (currentItem) {
          manager->PaintSlots(e.filteredEmbosses(), currentItem);
          return;
        }
      } else if (removing && e.touchCount == 2) {
        SwitchToMoving();
      }
      if (removing)
        manager->RemovePairs(e.filteredPairs(), true);
      else if (moving && pan)
        manager->MoveViewport(pan->FocusPosition(), pan->DeltaSinceLastUpdate());
      break;
    case InteractionType::PanEnded:
      if (moving && pan) manager->StopMoveViewport(pan->Velocity());
      ResetPanState();
      break;
    case InteractionType::LongPress: {
      const auto& slots = e.slots();
      if (slots.empty() || !shop) break;
      BoardSlot& slot = *slots.front();
      ShopItemRef item;
      // An empty slot leads to the item already selected for its cut, a filled one to the tray
      // item of its gem. If neither is found, nothing changes.
      if (slot.IsEmpty()) {
        item = shop->GetFirstSelectedItemForShape(slot.Shape());
      } else if (auto pair = board.TryGetPairFromSlot(slot); pair && pair->gem) {
        item = shop->Find(*pair->gem);
      }
      if (!item) break;
      SetSelectedForType(item, true);
      shop->ScrollTo(item, true);
      GestureManager::Reset();
      Haptic();
      break;
    }
    case InteractionType::Tap: {
      const auto& slots = e.slots();
      if (!slots.empty()) {
        BoardSlot& slot = *slots.front();
        if (slot.IsEmpty()) {
          AddGem(slot, board);
          AudioPlayer::PlayGemClick();
          Haptic();
        } else if (auto pair = board.TryGetPairFromSlot(slot)) {
          RemoveGem(*pair, board, false);
          Haptic();
        }
      }
      // A tap starts its paint or removal with the same calls as a pan, so it needs the same reset
      // to keep flags and filters from outliving it.
      ResetPanState();
      break;
    }
    case InteractionType::Scale: break;
  }
}

void FreeMode::OnGrabShopItem(const ShopItemGrabEvent& e) {
  if (!manager || !e.shopItem) return;
  if (BoardView* board = manager->Board())
    if (const Gems::GemInfos* infos = e.shopItem->GetGemInfos()) board->SetFiltersFromType(infos->shape);
}

// Deselects before selecting: the item found for the cut may be this same one, and the opposite
// order would leave it unselected. An item without gem infos is selected with no other one
// deselected.
void FreeMode::SetSelectedForType(const ShopItemRef& item, bool shake) {
  if (!item || !shop) return;
  if (const Gems::GemInfos* infos = item->GetGemInfos())
    if (const ShopItemRef selected = shop->GetFirstSelectedItemForShape(infos->shape))
      if (auto* selectable = dynamic_cast<ISelectableShopItem*>(selected.Get())) selectable->SetSelected(false);
  if (auto* selectable = dynamic_cast<ISelectableShopItem*>(item.Get())) selectable->SetSelected(true);
  if (shake)
    if (auto* shakable = dynamic_cast<IShakableShopItem*>(item.Get())) shakable->Shake(true, true, 0.4f);
}

void FreeMode::OnInteractAtShopItem(const InteractAtShopItemEvent& e) {
  if (!manager) return;
  switch (e.interactionType) {
    case InteractionType::PanBegan:
      // Selecting first makes the grabbed item the one its cut is painted with from now on, as
      // AddGem looks up the selected item.
      SetSelectedForType(e.shopItem, false);
      manager->GrabShopItem(e.shopItem, e.focus);
      Haptic();
      break;
    case InteractionType::PanExecuting: manager->DragShopItem(e.focus); break;
    case InteractionType::PanEnded: manager->DropShopItem(e.shopItem); break;
    case InteractionType::Tap:
      SetSelectedForType(e.shopItem, true);
      Haptic();
      break;
    default: break;
  }
}

}  // namespace Velmo::Gameplay::Sparvo
