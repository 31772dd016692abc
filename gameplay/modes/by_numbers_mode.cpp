/*
 * Drives the artwork step by step from events. The game start calls NextStep when autoStart is
 * set, and OnGemAdded calls it again once the step's placements are filled. NextStep advances
 * stepEnumerator and rebuilds stepSlots_ and placed, the two values that decide when the step is
 * over. The board handler turns gestures into painting with currentItem or into viewport moves,
 * remembered in isPainting and isMoving until ResetPanState clears them.
 */
#include "gameplay/modes/by_numbers_mode.h"

#include <typeinfo>

#include "engine/core/random.h"
#include "engine/input/gesture_recognizers.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop_item.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Utility::Events::EventsManager;
using Utility::DeviceUtility;

void Haptic() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

}  // namespace

bool ByNumbersMode::Config::HasEmbossNumberColorOverride() const { return IsColorOverride(EmbossNumberColor); }

ByNumbersMode::ByNumbersMode(ByNumbersSteps steps_, Config config) : _config(std::move(config)), steps(std::move(steps_)) {}

void ByNumbersMode::Enable(GameManager& manager_) {
  manager = &manager_;
  shopRef = manager_.GetElement<ShopRef>();
  // The cast comes before any handler is registered, so a throw leaves none behind. With no tray,
  // shop is null and NextStep skips the tray work.
  shop = shopRef ? &dynamic_cast<IGrowableShop&>(*shopRef.Get()) : nullptr;  // a tray that cannot grow throws
  EventsManager::RegisterEvent<GameStartEvent>(HANDLERS, [this](const void*, const GameStartEvent& e) { OnGameStart(e); });
  EventsManager::RegisterEvent<BoardGemAddedEvent>(HANDLERS, [this](const void*, const BoardGemAddedEvent& e) { OnGemAdded(e); });
  EventsManager::RegisterEvent<InteractAtBoardEvent>(HANDLERS,
                                                     [this](const void*, const InteractAtBoardEvent& e) { OnInteractAtBoard(e); });
  EventsManager::RegisterEvent<InteractAtShopItemEvent>(
      HANDLERS, [this](const void*, const InteractAtShopItemEvent& e) { OnInteractAtShopItem(e); });
}

void ByNumbersMode::Disable() {
  EventsManager::UnregisterEvents(HANDLERS);
  ResetPanState();
}

const ByNumbersStep* ByNumbersMode::CurrentStep() const {
  if (stepEnumerator < 0 || stepEnumerator >= static_cast<int>(steps.size())) return nullptr;
  return &steps[static_cast<size_t>(stepEnumerator)];
}

// An active autoFillTween keeps the step open: gems landing meanwhile raise placed but do not
// advance the mode. Otherwise a null step counts as over, and so does one with no placements (0 >=
// 0).
bool ByNumbersMode::IsStepOver() const {
  if (autoFillTween.IsActive()) return false;
  const ByNumbersStep* step = CurrentStep();
  if (!step) return true;
  return placed >= static_cast<int>(step->placements().size());
}

void ByNumbersMode::OnGameStart(const GameStartEvent&) {
  if (autoStart) NextStep();
}

void ByNumbersMode::OnGemAdded(const BoardGemAddedEvent& e) {
  // Only the step's own slots count towards it.
  const BoardSlot* slot = e.slot.Get();
  if (!slot) return;
  const int index = slot->Index();
  // stepSlots_ is empty before the first step and after the last, so gems added then are ignored
  // here; NextStep itself counts those already on the board.
  if (index < 0 || index >= static_cast<int>(stepSlots_.size()) || !stepSlots_[static_cast<size_t>(index)]) return;
  ++placed;
  if (IsStepOver()) NextStep();
}

// Closes the current item, then opens the next step. The first call moves from -1 to 0 with a null
// previous step. With three steps, the call made at index 2 moves to 3, where CurrentStep is null
// and the game finishes; an empty step list finishes on the first call.
void ByNumbersMode::NextStep() {
  if (auto* item = dynamic_cast<ShopItem*>(currentItem.Get())) {
    item->SetSelected(false);
    item->SetCheckVisible(true);
    item->SetIndexVisible(false);
  }
  const ByNumbersStep* previous = CurrentStep();
  if (stepEnumerator < static_cast<int>(steps.size())) ++stepEnumerator;
  const ByNumbersStep* step = CurrentStep();
  if (!step) {
    // Cleared before the events go out, so their handlers find no item to paint with and no slot
    // left to count.
    currentItem.Reset();
    stepSlots_.clear();
    EventsManager::Invoke(this, ByNumbersModeEvents::NextStepEvent(previous, nullptr, false));
    EventsManager::Invoke(this, GameFinishEvent());
    return;
  }
  BoardView* board = manager ? manager->Board() : nullptr;
  const std::string& key = step->key();
  // The step's placements that hold a gem now.
  stepSlots_.assign(board ? static_cast<size_t>(board->SlotCount()) : 0, 0);
  placed = 0;
  for (int index : step->placements()) {
    // With no board stepSlots_ is empty, so this check skips every placement and the null board is
    // not dereferenced below.
    if (index < 0 || index >= static_cast<int>(stepSlots_.size())) continue;
    stepSlots_[static_cast<size_t>(index)] = 1;
    if (board->Pairs.contains(index)) ++placed;
  }
  const int number = step->index() + 1;
  // A step found complete leaves currentItem as it was and moves on by recursion, one nested call
  // for each complete step in a row. Its event carries true as the last argument, and stepChanged
  // is not called for it.
  if (IsStepOver()) {
    if (shop) {
      const ShopItemRef item = shop->SilentAdd(key, ShopItemType::GEM, _config.ShopItemConfig, false);
      if (auto* indexable = dynamic_cast<IIndexableShopItem*>(item.Get())) indexable->SetIndex(number);
    }
    EventsManager::Invoke(this, ByNumbersModeEvents::NextStepEvent(previous, step, true));
    NextStep();
    return;
  }
  if (shop) {
    currentItem = shop->Add(key, ShopItemType::GEM, _config.ShopItemConfig, false, ShouldPlaySoundOnNextGem());
    if (auto* indexable = dynamic_cast<IIndexableShopItem*>(currentItem.Get())) indexable->SetIndex(number);
    if (auto* selectable = dynamic_cast<ISelectableShopItem*>(currentItem.Get())) selectable->SetSelected(true);
    if (auto* item = dynamic_cast<ShopItem*>(currentItem.Get())) item->SetIndexVisible(true);
  }
  if (board) {
    const std::vector<BoardSlot*> slots = board->GetSlotsById(step->placements());
    board->SetFilters(step->placements());
    const Engine::Color color = _config.HasEmbossNumberColorOverride() ? _config.EmbossNumberColor
                                                                        : Gems::GemDB::GetGemInfos(key).colors[0];
    board->AddNumbers(slots, number, color, true);
    if (PaintEngine* engine = manager->PaintEngine()) engine->SetGemIDForVFX(key);
    for (BoardSlot* slot : slots) slot->SetSelected(true);
  }
  if (stepChanged) stepChanged(*step);
  EventsManager::Invoke(this, ByNumbersModeEvents::NextStepEvent(previous, step, false));
}

// The item is dropped but currentItem keeps it, as it belongs to the step and not to the pan;
// NextStep replaces or clears it.
void ByNumbersMode::ResetPanState() {
  if (manager) {
    if (currentItem) manager->DropShopItem(currentItem);
    manager->StopPaintEffect();
  }
  isPainting = false;
  isMoving = false;
}

void ByNumbersMode::OnInteractAtBoard(const InteractAtBoardEvent& e) {
  if (!manager) return;
  const auto* pan = dynamic_cast<const Engine::PanGestureRecognizer*>(e.gesture);
  switch (e.interactionType) {
    case InteractionType::PanBegan: {
      const auto& embosses = e.filteredEmbosses();
      // One finger on a filtered emboss paints; any other start becomes a viewport move if canMove
      // allows it. If not, neither flag is set and the pan does nothing.
      if (!embosses.empty() && currentItem && e.touchCount == 1) {
        manager->StartPaintSlot(*embosses.front(), currentItem);
        manager->StartPaintEffect();
        isPainting = true;
      } else if (canMove) {
        if (BoardView* board = manager->Board()) board->StopFocus();
        isMoving = true;
      }
      break;
    }
    case InteractionType::PanExecuting:
      if (isPainting) {
        // A second finger ends painting for the rest of the pan, and this same event goes on to
        // the viewport move below.
        if (e.touchCount == 2) {
          manager->StopPaintEffect();
          isPainting = false;
          if (canMove) isMoving = true;
        } else if (currentItem) {
          // currentItem is read afresh on each event, so a pan that outlasts its step carries on
          // with the next step's item.
          manager->PaintSlots(e.filteredEmbosses(), currentItem);
          return;
        }
      }
      if (isMoving && canMove && pan) manager->MoveViewport(pan->FocusPosition(), pan->DeltaSinceLastUpdate());
      break;
    case InteractionType::PanEnded:
      // Must come before ResetPanState, which clears isMoving.
      if (isMoving && pan) manager->StopMoveViewport(pan->Velocity());
      ResetPanState();
      break;
    case InteractionType::Tap: {
      const auto& embosses = e.filteredEmbosses();
      // A tap with no slot to fill shakes the first placed gem under it; with no gem either, it
      // resets without haptic feedback.
      if (!embosses.empty() && currentItem) {
        if (PaintEngine* engine = manager->PaintEngine()) engine->AddSlotFillingToAnimationQueue(*embosses.front(), currentItem);
        AudioPlayer::PlayGemClick();
      } else {
        const auto& pairs = e.pairs();
        if (pairs.empty()) {
          ResetPanState();
          break;
        }
        if (Gems::Gem* gem = pairs.front().gem.Get()) GemExtensions::Shake(*gem, false, true);
      }
      Haptic();
      ResetPanState();
      break;
    }
    case InteractionType::LongPress:
    case InteractionType::Scale: break;
  }
}

// Needs manager to be set, which OnInteractAtShopItem checks first. NextStep deselects the item of
// a finished step, so such an item shakes instead of being grabbed.
bool ByNumbersMode::TryGrabShopItem(const ShopItemRef& item, Engine::Vector2 focus) {
  if (!item) return false;
  if (item->IsSelected()) {
    manager->GrabShopItem(item, focus);
    Haptic();
    return true;
  }
  if (auto* shakable = dynamic_cast<IShakableShopItem*>(item.Get())) shakable->Shake(false, false, 0.4f);
  return false;
}

void ByNumbersMode::OnInteractAtShopItem(const InteractAtShopItemEvent& e) {
  if (!manager) return;
  switch (e.interactionType) {
    case InteractionType::PanBegan: TryGrabShopItem(e.shopItem, e.focus); break;
    case InteractionType::PanExecuting: manager->DragShopItem(e.focus); break;
    case InteractionType::PanEnded: manager->DropShopItem(e.shopItem); break;
    case InteractionType::Tap: ShakeItemAndFocusEmboss(e.shopItem); break;
    default: break;
  }
}

// Any non-null item shakes; a selected one first has the manager focus an empty emboss, with a
// rotation of 10 or -10 picked at random.
void ByNumbersMode::ShakeItemAndFocusEmboss(const ShopItemRef& item) {
  if (!item) return;
  if (item->IsSelected()) {
    Haptic();
    const float rotation = Engine::Random::Default().Value() > 0.5f ? -10.0f : 10.0f;
    manager->FocusEmptyEmboss(0, rotation, nullptr);
  }
  if (auto* shakable = dynamic_cast<IShakableShopItem*>(item.Get())) shakable->Shake(true, true, 0.4f);
}

}  // namespace Velmo::Gameplay::Sparvo
