/*
 * Runs the colouring game in which all numbers are open at once and the player picks a gem from
 * the tray to paint its slots. OnGameStart builds one tray item for each unfinished step and
 * selects the first; TrySelect then moves the selection, and OnGemAdded counts landed gems in
 * _stepsPlaced. When a step is full, EndItem retires its item and selects the next, and
 * RaiseFinish ends the game once no step is left. Two booster timers offer bonus hints meanwhile.
 * Enable has to come before the game start event, since it registers the handlers and clears the
 * counts.
 */
#include "game_screen/modes/number_coloring_mode.h"

#include <algorithm>
#include <chrono>

#include "data/databases/sparvo_db.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/gesture_recognizers.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/booster/timer_trigger.h"
#include "game_screen/controller/game_view_controller.h"
#include "gameplay/board/board_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_item.h"
#include "gems/catalogue/gem_db.h"
#include "gems/catalogue/gem_infos.h"
#include "gems/views/gem.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/analytics_utils.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/aws/aws_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "ui/theming/theme_assets.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Analytics::AnalyticsUtils;
using Analytics::VelmoAnalyticsEvents;
using Audio::AudioManager;
using Utility::DeviceUtility;
using Utility::Events::EventsManager;

void Haptic() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

// Gives a tilt of 10 to either side, with about equal chance.
float RandomFocusRotation() { return Engine::Random::Default().Value() > 0.5f ? -10.0f : 10.0f; }

// Counts as 0 sessions while the user data is not available, which also keeps the step-end advert
// in OnGemAdded from showing.
int TotalSessions() {
  const auto* aws = Analytics::AWSManager::Instance();
  return aws && aws->awsUserData ? aws->awsUserData->NumTotalSession : 0;
}

// Gives null for an empty reference and for an item of another type, so callers test the result.
GS::ShopItem* AsShopItem(const GS::ShopItemRef& item) { return dynamic_cast<GS::ShopItem*>(item.Get()); }

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// ExpectSteps is asked of the member because the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so _byNumbers has to stay declared before
// _byNumbersSteps.
NumberColoringMode::NumberColoringMode(GameViewController& controller, ByNumbers byNumbers, Config config)
    : _config(std::move(config)),
      _numberOfSparvoCompletedAtStart(SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(false)),
      _controller(controller),
      _byNumbers(std::move(byNumbers)),
      _byNumbersSteps(_byNumbers.ExpectSteps()) {
  // An empty list takes the place of a missing one, so the other methods can dereference
  // _byNumbersSteps without a test.
  if (!_byNumbersSteps) _byNumbersSteps = std::make_shared<GS::ByNumbersSteps>();
  // Both timers lead to ShowBonusHint. The global one starts running here; the interaction one is
  // only set up, and starts when a gem lands or a tray item is selected.
  if (TimerBooster* booster = BonusHintBooster()) {
    if (TimerTrigger* t = booster->InterationTimer()) t->InitTimer([this] { ShowBonusHint(); }, InteractionTimerSeconds);
    if (TimerTrigger* t = booster->GlobalTimer()) {
      t->InitTimer([this] { ShowBonusHint(); }, GlobalTimerSeconds);
      t->StartTimer();
    }
  }
}

SparvoShopView* NumberColoringMode::Palette() const { return _controller.ShopWrapper(); }

TimerBooster* NumberColoringMode::BonusHintBooster() const {
  SparvoShopView* palette = Palette();
  return palette ? palette->BonusHint() : nullptr;
}

// ---- Enabling.

void NumberColoringMode::Enable(GS::GameManager& manager) {
  _manager = &manager;
  if (GS::BoardView* board = manager.Board()) board->NumbersScaleVisibilityZoomMin = 0.016f;
  _shopRef = manager.GetElement<GS::ShopRef>();
  _shop = _shopRef ? &dynamic_cast<GS::IScrollableShop&>(*_shopRef.Get()) : nullptr;  // a tray that cannot scroll throws

  EventsManager::RegisterEvent<GS::GameStartEvent>(HANDLERS, [this](const void*, const GS::GameStartEvent&) { OnGameStart(); });
  EventsManager::RegisterEvent<GS::BoardGemAddedEvent>(HANDLERS,
                                                       [this](const void*, const GS::BoardGemAddedEvent& e) { OnGemAdded(e); });
  EventsManager::RegisterEvent<GS::InteractAtBoardEvent>(
      HANDLERS, [this](const void*, const GS::InteractAtBoardEvent& e) { OnInteractAtBoard(e); });
  EventsManager::RegisterEvent<GS::InteractAtShopItemEvent>(
      HANDLERS, [this](const void*, const GS::InteractAtShopItemEvent& e) { OnInteractAtShopItem(e); });
  // The tray stays open while the player paints (GameViewController::CloseShop is false).
  EventsManager::RegisterEvent<GS::PaintSequenceWillStartEvent>(HANDLERS, [](const void*, const GS::PaintSequenceWillStartEvent&) {});
  EventsManager::RegisterEvent<GS::GameFinishEvent>(HANDLERS, [this](const void*, const GS::GameFinishEvent&) { OnFinish(); });
  EventsManager::RegisterEvent<GS::BoardAnimationEvent::Add>(HANDLERS, [](const void*, const GS::BoardAnimationEvent::Add& e) {
    if (e.state == GS::AnimationState::Ended) AudioManager::Play("GemCollision", 0, 1);
  });

  SparvoShopView* palette = Palette();
  if (palette) {
    palette->SetBasicButtonsDelegate(this);
    palette->SetHintButtonsDelegate(this);
    palette->SetBonusHintDelegate(this);
  }
  _controller.ToggleHowToPlay(false);
  _controller.TryShowBanner(true);
  if (palette) {
    palette->ToggleShop(true, true);
    palette->UpdateHintButtonState(false, false);
    palette->ToggleHint(true, true);
  }
  if (TimerBooster* booster = BonusHintBooster()) booster->SetInteractable(true);
  // Emptied for the new game; OnGameStart fills it again from the saved progress.
  _stepsPlaced.clear();
}

void NumberColoringMode::Disable() {
  if (SparvoShopView* palette = Palette()) {
    // A delegate is cleared only if it is still this mode, so that one set by another mode
    // survives.
    if (palette->BasicButtonsDelegate() == this) palette->SetBasicButtonsDelegate(nullptr);
    if (palette->HintButtonsDelegate() == this) palette->SetHintButtonsDelegate(nullptr);
  }
  // Handlers are removed before the pan is reset and the palette closed, so events raised by that
  // clean-up do not come back here.
  EventsManager::UnregisterEvents(HANDLERS);
  ResetPanState();
  if (SparvoShopView* palette = Palette()) {
    palette->ToggleShop(false, true);
    palette->ToggleHint(false, true);
  }
  if (TimerBooster* booster = BonusHintBooster()) {
    booster->Hide(true, true, false, true);
    booster->SetInteractable(false);
  }
}

void NumberColoringMode::ResetPanState() {
  // Called after pans and taps and from Disable, so it drops the current item and stops the paint
  // effect without asking whether either was in use.
  if (_manager) {
    if (_currentItem) _manager->DropShopItem(_currentItem);
    _manager->StopPaintEffect();
  }
  _isPainting = false;
  _isMoving = false;
}

// ---- Steps.

const GS::ByNumbersStep* NumberColoringMode::GetStepFromGemId(const std::string& key) const {
  // The first step with the key wins. The pointer leads into the shared step list and holds only
  // while that list is unchanged.
  for (const GS::ByNumbersStep& step : *_byNumbersSteps)
    if (step.key() == key) return &step;
  return nullptr;
}

int NumberColoringMode::PlacedFor(const std::string& key) const {
  // Looks the key up without creating an entry, since OnGemAdded counts only keys that are already
  // present.
  const auto it = _stepsPlaced.find(key);
  return it == _stepsPlaced.end() ? 0 : it->second;
}

bool NumberColoringMode::IsStepOver(const GS::ByNumbersStep* step) const {
  // A null step counts as over, so a gem that belongs to no step can be neither selected nor
  // chosen as the next one. A step without placements is over from the start.
  return !step || PlacedFor(step->key()) >= static_cast<int>(step->placements().size());
}

float NumberColoringMode::StepProgress(const GS::ByNumbersStep* step) const {
  if (!step) return 0;
  const size_t count = step->placements().size();
  // 3 gems on 12 placements give 0.25. A step without placements gives 1, which agrees with
  // IsStepOver and avoids a division by zero.
  return count == 0 ? 1.0f : static_cast<float>(PlacedFor(step->key())) / static_cast<float>(count);
}

bool NumberColoringMode::AreAllStepsOver() const {
  // True for an empty list as well, so a game without steps finishes as soon as it starts.
  return std::all_of(_byNumbersSteps->begin(), _byNumbersSteps->end(),
                     [this](const GS::ByNumbersStep& step) { return IsStepOver(&step); });
}

GS::ShopItemRef NumberColoringMode::ItemOfStep(const GS::ByNumbersStep& step) const {
  // The reference is empty if the step was already complete at the start or its item has since
  // left the tray.
  for (const ShopItemRef& item : _shopItems)
    if (item && item->GetGemId() == step.key()) return item;
  return {};
}

// ---- Game start.

void NumberColoringMode::OnGameStart() {
  // Works in three stages: tray items and board numbers for each unfinished step, then scrolling
  // and selection, then the opacity of the slots. The last one reads _currentItem and so has to
  // follow the selection.
  GS::BoardView* board = _manager ? _manager->Board() : nullptr;
  _shopItems.clear();
  bool firstOfCategory = true;
  ShopItemRef initial;
  auto* growable = dynamic_cast<GS::IGrowableShop*>(_shop);
  for (size_t i = 0; i < _byNumbersSteps->size(); ++i) {
    const auto stepStart = std::chrono::steady_clock::now();
    const GS::ByNumbersStep& step = (*_byNumbersSteps)[i];
    // The saved count has to be stored before IsStepOver reads it. Steps completed in an earlier
    // session get neither a tray item nor numbers on the board.
    _stepsPlaced[step.key()] = _manager->Progress().CountGems(step.key());
    if (IsStepOver(&step)) continue;
    // The number comes from the position in the full step list, not in the tray. If the first two
    // steps are done, the first item shows 3, matching the board.
    const int number = static_cast<int>(i) + 1;
    if (growable) {
      const auto addStart = std::chrono::steady_clock::now();
      ShopItemRef item = growable->SilentAdd(step.key(), GS::ShopItemType::GEM, _config.ShopItemConfig, firstOfCategory);
      firstOfCategory = false;
      _shopItems.push_back(item);
      if (GS::ShopItem* shopItem = AsShopItem(item)) {
        shopItem->SetIndex(number);
        shopItem->SetIndexVisible(true);
        shopItem->SetCheckVisible(false);
        // The first item that really is a ShopItem becomes the opening selection; if there is
        // none, the tray just scrolls to its first entry.
        if (!initial) initial = item;
      }
      const double ms = MillisecondsSince(addStart);
      Engine::Debug::Log(Engine::DotNet::Format("DBG: SilentAdd({0}) took {1} ms ({2:F3} ms)", static_cast<int>(i), static_cast<int64_t>(ms), ms));
    }
    if (board) {
      const auto numbersStart = std::chrono::steady_clock::now();
      const std::vector<GS::BoardSlot*> slots = board->GetSlotsById(step.placements());
      // A colour set in the config applies to all numbers; otherwise each takes the first colour
      // of its gem.
      const Engine::Color color = GS::IsColorOverride(_config.EmbossNumberColor)
                                      ? _config.EmbossNumberColor
                                      : Gems::GemDB::GetGemInfos(step.key()).colors[0];
      board->AddNumbers(slots, number, color, false);
      const double ms = MillisecondsSince(numbersStart);
      Engine::Debug::Log(Engine::DotNet::Format("DBG: AddNumbers({0}) took {1} ms ({2:F3} ms)", static_cast<int>(i), static_cast<int64_t>(ms), ms));
    }
    const double ms = MillisecondsSince(stepStart);
    Engine::Debug::Log(Engine::DotNet::Format("DBG: byNumbersStep({0}) took {1} ms ({2:F3} ms)", static_cast<int>(i), static_cast<int64_t>(ms), ms));
  }
  if (_shop) {
    if (initial)
      _shop->ScrollTo(initial, false);
    else if (!_shopItems.empty())
      _shop->ScrollTo(_shopItems.front(), false);
  }
  // Passing an empty item is harmless here: TrySelect returns false and nothing is selected.
  TrySelect(initial, false);
  if (board) {
    board->UpdateNumbersScaleVisibility();
    // Slots of the selected step get the second value of the EmbosseAlpha pair, the others the
    // first. SelectItem and UnselectItem keep to the same pair later.
    for (const GS::ByNumbersStep& step : *_byNumbersSteps)
      SetStepEmbossesAlpha(step, _currentItem && _currentItem->GetGemId() == step.key() ? GameViewController::EmbosseAlpha.second
                                                                                        : GameViewController::EmbosseAlpha.first);
  }
  if (initial) DisplayGemName(initial, 0.3f, 0);
  // A creation saved with every step complete has nothing left to play: it ends now.
  if (AreAllStepsOver()) RaiseFinish();
}

void NumberColoringMode::SetStepEmbossesAlpha(const GS::ByNumbersStep& step, float alpha) {
  GS::BoardView* board = _manager ? _manager->Board() : nullptr;
  if (!board) return;
  const std::vector<GS::BoardSlot*> slots = board->GetSlotsById(step.placements());
  board->SetEmbossesAlpha(slots, alpha);
}

void NumberColoringMode::DisplayGemName(const ShopItemRef& item, float fadeIn, float fadeOut) {
  SparvoShopView* palette = Palette();
  const Gems::GemInfos* infos = item ? item->GetGemInfos() : nullptr;
  if (palette && infos) palette->DisplayGemName(*infos, fadeIn, fadeOut, 0, false, nullptr);
}

// ---- Selection.

bool NumberColoringMode::TrySelect(const ShopItemRef& item, bool shake) {
  if (!item) return false;
  // An unknown gem gives a null step, which IsStepOver reports as over, so *step further down is
  // reached only with a real step. Choosing the item that is already selected unselects and
  // selects it again.
  const GS::ByNumbersStep* step = GetStepFromGemId(item->GetGemId());
  if (IsStepOver(step)) return false;
  if (_currentItem) {
    // The selection is copied and emptied first, so _currentItem does not name the old item while
    // UnselectItem works on it. The copy also keeps a reference for that call.
    ShopItemRef previous = _currentItem;
    _currentItem.Reset();
    UnselectItem(previous);
  }
  _currentItem = item;
  SelectItem(item, *step, shake);
  return true;
}

void NumberColoringMode::SelectItem(const ShopItemRef& item, const GS::ByNumbersStep& step, bool shake) {
  const Gems::GemInfos* infos = item->GetGemInfos();
  if (GS::BoardView* board = _manager ? _manager->Board() : nullptr) {
    const std::vector<GS::BoardSlot*> slots = board->GetSlotsById(step.placements());
    // One sprite is loaded and shared by all slots of the step. For a shape whose value is 4 the
    // name is EmbossesHighlight/4_0_background.
    std::shared_ptr<Engine::Sprite> highlight;
    if (infos)
      highlight = UI::ThemeAssets::LoadSprite("EmbossesHighlight/" + std::to_string(static_cast<int>(infos->shape)) + "_0_background");
    for (GS::BoardSlot* slot : slots) {
      slot->SetSelected(true);
      if (infos) slot->SetSelectionOverlay(highlight, infos->size);
      slot->EnableSelectionOverlay();
    }
    // The step's placements become the board's filter, while OnInteractAtBoard paints the filtered
    // embosses of its event. UnselectItem does not clear the filter; the next selection replaces
    // it.
    board->SetFilters(step.placements());
    board->SetEmbossesAlpha(slots, GameViewController::EmbosseAlpha.second);
    if (GS::PaintEngine* engine = _manager->PaintEngine()) engine->SetGemIDForVFX(step.key());
  }
  if (auto* selectable = dynamic_cast<GS::ISelectableShopItem*>(item.Get())) selectable->SetSelected(true);
  if (GS::ShopItem* shopItem = AsShopItem(item)) {
    // The circle is set to the step's present progress before it is shown, so it does not appear
    // with an older value.
    shopItem->SetProgressCircleProgress(StepProgress(&step));
    shopItem->SetIndexVisible(true);
    shopItem->SetProgressCircleVisible(true);
  }
  if (shake)
    if (auto* shakable = dynamic_cast<GS::IShakableShopItem*>(item.Get())) shakable->Shake(true, true, 0.4f);
}

void NumberColoringMode::UnselectItem(const ShopItemRef& item) {
  if (!item) return;
  // Reverses SelectItem but leaves the number visible. The tray item is handled before the board
  // is tested, so it loses its selected look even when there is no board.
  if (auto* selectable = dynamic_cast<GS::ISelectableShopItem*>(item.Get())) selectable->SetSelected(false);
  if (GS::ShopItem* shopItem = AsShopItem(item)) {
    shopItem->SetIndexVisible(true);
    shopItem->SetProgressCircleVisible(false);
  }
  const GS::ByNumbersStep* step = GetStepFromGemId(item->GetGemId());
  GS::BoardView* board = _manager ? _manager->Board() : nullptr;
  if (!step || !board) return;
  const std::vector<GS::BoardSlot*> slots = board->GetSlotsById(step->placements());
  for (GS::BoardSlot* slot : slots) {
    slot->SetSelected(false);
    slot->DisableSelectionOverlay();
  }
  board->SetEmbossesAlpha(slots, GameViewController::EmbosseAlpha.first);
}

// ---- Gems landing.

void NumberColoringMode::OnGemAdded(const GS::BoardGemAddedEvent& e) {
  TimerBooster* booster = BonusHintBooster();
  // A landed gem restarts the wait for a bonus hint, but only while the booster is hidden.
  if (booster && booster->State() == TimerBoosterTypes::BoosterState::Hidden)
    if (TimerTrigger* t = booster->InterationTimer()) t->RestartTimer();
  const Gems::Gem* gem = e.gem.Get();
  if (!gem) return;
  const std::string key = gem->ID();
  // The count goes up before the step is tested, since progress and completion are both read from
  // it. Gems that belong to no step are ignored.
  if (auto it = _stepsPlaced.find(key); it != _stepsPlaced.end()) ++it->second;
  const GS::ByNumbersStep* step = GetStepFromGemId(key);
  // The landed gem's own step and item: a gem still in flight from an earlier selection
  // updates its own item, not the selected one.
  if (step) {
    // Held by value on purpose: EndItem erases the matching entry from _shopItems while still
    // using its argument, and a reference into that list would not survive.
    const ShopItemRef item = ItemOfStep(*step);
    if (GS::ShopItem* shopItem = AsShopItem(item)) shopItem->SetProgressCircleProgress(StepProgress(step));
    // The insert succeeds once for each key, so another gem landing on a full step does not end it
    // again. The item is tested first, so a key is recorded only when there is an item to end.
    if (item && IsStepOver(step) && _endedKeys.insert(step->key()).second) {
      // Needs hint version 2 and at least a second session: with a count of 1 the step ends
      // without an advert.
      const bool interstitial = GameRemoteConfig::HintVersion() == 2 && TotalSessions() > 1;
      EndItem(item);
      if (interstitial) {
        // Gestures, paint effect and music are halted before the advert and the callback resumes
        // the game whatever the result was. The next item has already been selected by EndItem.
        _manager->gestureManager.Disable();
        if (GS::PaintEngine* engine = _manager->PaintEngine()) engine->StopPaintEffectFollow(false);
        AudioManager::Pause("GameLoop", 1);
        AdController::Instance().DisplayInterstitial(
            "coloringStepEnded",
            [this](AdDisplayResult) {
              AudioManager::UnPause("GameLoop", 1, 1);
              if (_manager) _manager->gestureManager.Enable();
              if (AreAllStepsOver()) RaiseFinish();
            },
            false);
        // The advert's callback has taken over the check for the end of the game; going on would
        // raise the finish while the advert is still up.
        return;
      }
    }
  }
  if (AreAllStepsOver()) RaiseFinish();
}

void NumberColoringMode::EndItem(const ShopItemRef& item) {
  const auto position = std::find(_shopItems.begin(), _shopItems.end(), item);
  const size_t i = position == _shopItems.end() ? 0 : static_cast<size_t>(position - _shopItems.begin());
  AudioManager::Play("NextGemName", 0, 1);
  // Remembered here because _currentItem is emptied just below, while the decision at the end
  // still depends on it.
  const bool wasSelected = _currentItem == item;
  if (wasSelected) {
    UnselectItem(item);
    _currentItem.Reset();
  }
  if (GS::ShopItem* shopItem = AsShopItem(item)) {
    shopItem->SetIndexVisible(false);
    shopItem->SetProgressCircleVisible(false);
    shopItem->SetCheckVisible(true);
  }
  ShopItemRef next;
  auto unfinished = [this, &item](const ShopItemRef& candidate) {
    return candidate && candidate != item && !IsStepOver(GetStepFromGemId(candidate->GetGemId()));
  };
  // The search goes from the finished item to the end and then wraps to the beginning. With items
  // A, B, C, D and C finished, it tries D, then A, then B.
  for (size_t j = i + 1; j < _shopItems.size() && !next; ++j)
    if (unfinished(_shopItems[j])) next = _shopItems[j];
  for (size_t j = 0; j < i && j < _shopItems.size() && !next; ++j)
    if (unfinished(_shopItems[j])) next = _shopItems[j];
  if (!next) return;  // the last unfinished item stays with its check mark
  if (GS::ShopItem* shopItem = AsShopItem(item)) {
    // The next item is chosen before this erase, which shifts the positions that the search relied
    // on. The tray then closes the gap.
    _shopItems.erase(std::remove(_shopItems.begin(), _shopItems.end(), item), _shopItems.end());
    if (auto* tray = dynamic_cast<GS::Shop*>(_shopRef.Get())) {
      tray->Remove(shopItem);
      tray->ReorganizeElementsByIndex(true);
    }
  }
  // A finished item that was not the selection leaves the player's choice alone.
  if (!wasSelected && _currentItem) return;
  if (_shop) _shop->ScrollTo(next, true);
  // The finished step is already full in _stepsPlaced and next was tested as unfinished, so this
  // selection goes through.
  TrySelect(next, true);
  DisplayGemName(next, 0.1f, 0.1f);
}

void NumberColoringMode::RaiseFinish() {
  // The finish can be reached from the game start, from a landing gem and from an advert's
  // callback. The flag is set before the event goes out, so a call made by one of its handlers
  // does nothing.
  if (_finished) return;
  _finished = true;
  EventsManager::Invoke(this, GS::GameFinishEvent());
}

void NumberColoringMode::OnFinish() {
  _controller.UnlockGems(*_byNumbersSteps);
  if (TimerBooster* booster = BonusHintBooster()) {
    if (TimerTrigger* t = booster->InterationTimer()) t->StopTimer(false);
    if (TimerTrigger* t = booster->GlobalTimer()) t->StopTimer(false);
  }
  // The count was taken when the mode was built, so the artwork being finished now is left out: 0
  // earlier ones mean no advert after the recap, 1 or more mean there is one.
  const bool showAdAfterRecap = _numberOfSparvoCompletedAtStart > 0;
  // The closure holds the controller and not this mode, so it does not depend on the mode still
  // existing when the tray has closed.
  GameViewController* controller = &_controller;
  if (SparvoShopView* palette = Palette())
    palette->ToggleShop(false, true, [controller, showAdAfterRecap](bool) { controller->SwitchToVisualizeMode(showAdAfterRecap); });
  else
    controller->SwitchToVisualizeMode(showAdAfterRecap);
}

// ---- Interactions.

void NumberColoringMode::OnInteractAtBoard(const GS::InteractAtBoardEvent& e) {
  if (!_manager) return;
  const auto* pan = dynamic_cast<const Engine::PanGestureRecognizer*>(e.gesture);
  switch (e.interactionType) {
    case GS::InteractionType::PanBegan: {
      const auto& embosses = e.filteredEmbosses();
      // One finger on a slot of the filter, with a gem selected, starts a stroke. Anything else
      // moves the board, provided _canMove allows it.
      if (!embosses.empty() && _currentItem && e.touchCount == 1) {
        _manager->StartPaintSlot(*embosses.front(), _currentItem);
        _manager->StartPaintEffect();
        _isPainting = true;
      } else if (_canMove) {
        if (GS::BoardView* board = _manager->Board()) board->StopFocus();
        _isMoving = true;
      }
      break;
    }
    case GS::InteractionType::PanExecuting:
      if (_isPainting) {
        // A second finger turns the stroke into a move, and this same event already shifts the
        // viewport below. While painting goes on, the return keeps the board still.
        if (e.touchCount == 2) {
          _manager->StopPaintEffect();
          _isPainting = false;
          _isMoving = true;
        } else if (_currentItem) {
          _manager->PaintSlots(e.filteredEmbosses(), _currentItem);
          return;
        }
      }
      if (_isMoving && pan) _manager->MoveViewport(pan->FocusPosition(), pan->DeltaSinceLastUpdate());
      break;
    case GS::InteractionType::PanEnded:
      // Has to come before ResetPanState, which clears _isMoving. The pan's velocity is passed
      // along so the viewport knows how fast it was moving.
      if (_isMoving && pan) _manager->StopMoveViewport(pan->Velocity());
      ResetPanState();
      break;
    case GS::InteractionType::Tap: {
      const auto& embosses = e.filteredEmbosses();
      // A tap paints a matching empty slot, or else shakes the first gem under the finger. If it
      // meets neither, it ends without haptic feedback.
      if (!embosses.empty() && _currentItem) {
        _manager->PaintSlot(*embosses.front(), _currentItem);
        GS::AudioPlayer::PlayGemClick();
      } else {
        const auto& pairs = e.pairs();
        if (pairs.empty()) {
          ResetPanState();
          break;
        }
        if (Gems::Gem* gem = pairs.front().gem.Get()) GS::GemExtensions::Shake(*gem, false, true);
      }
      Haptic();
      ResetPanState();
      break;
    }
    case GS::InteractionType::Scale:
      // Scaling changes the zoom, on which the visibility of the numbers depends.
      if (GS::BoardView* board = _manager->Board()) board->UpdateNumbersScaleVisibility();
      break;
    case GS::InteractionType::LongPress: break;
  }
}

void NumberColoringMode::OnInteractAtShopItem(const GS::InteractAtShopItemEvent& e) {
  if (!_manager) return;
  TimerBooster* booster = BonusHintBooster();
  TimerTrigger* interactionTimer = booster ? booster->InterationTimer() : nullptr;
  // Touching the tray resets the wait for a bonus hint; only a tap that selects an item starts it
  // again.
  if (interactionTimer) interactionTimer->ResetTimer();
  const ShopItemRef& item = e.shopItem;
  if (!item) return;
  switch (e.interactionType) {
    case GS::InteractionType::PanBegan:
      DisplayGemName(item, 0.5f, 0.5f);
      // Only the selected item can be dragged out; another one shakes to show that it must be
      // tapped first.
      if (item->IsSelected()) {
        _manager->GrabShopItem(item, e.focus);
        Haptic();
      } else if (auto* shakable = dynamic_cast<GS::IShakableShopItem*>(item.Get())) {
        shakable->Shake(false, false, 0.4f);
      }
      break;
    case GS::InteractionType::PanExecuting: _manager->DragShopItem(e.focus); break;
    case GS::InteractionType::PanEnded: _manager->DropShopItem(item); break;
    case GS::InteractionType::Tap:
      if (TrySelect(item, true)) {
        if (interactionTimer) interactionTimer->RestartTimer();
        DisplayGemName(item, 0.1f, 0.1f);
      }
      break;
    default: break;
  }
}

// ---- Hints.

int NumberColoringMode::GetHintCount() { return PlayerProps::FindGemCount(); }

void NumberColoringMode::ConsumeHintCount(AnalyticsItemTypes typeForAnalytics) {
  // Reports one hint as spent and then lowers the stored count. The count is not tested here, so
  // callers have to make sure beforehand that a hint is left.
  AnalyticsUtils::AnalyticsResourceEvent(Engine::Sdk::ResourceFlow::Sink, AnalyticsUtils::AnalyticsCurrency::hint, 1,
                                         typeForAnalytics, _byNumbers.drawingID);
  VelmoAnalyticsEvents::LogConsumeHint();
  PlayerProps::SetFindGemCount(PlayerProps::FindGemCount() - 1);
}

void NumberColoringMode::GainHintCount(int count, AnalyticsItemTypes typeForAnalytics) {
  // Mirror of ConsumeHintCount: the gain is reported as a source and added to the stored count.
  AnalyticsUtils::AnalyticsResourceEvent(Engine::Sdk::ResourceFlow::Source, AnalyticsUtils::AnalyticsCurrency::hint, count,
                                         typeForAnalytics, _byNumbers.drawingID);
  VelmoAnalyticsEvents::LogGainHint(count);
  PlayerProps::SetFindGemCount(PlayerProps::FindGemCount() + count);
}

bool NumberColoringMode::CanDoHint() {
  if (!_currentItem || !_manager) return false;
  GS::BoardView* board = _manager->Board();
  const GS::ByNumbersStep* step = GetStepFromGemId(_currentItem->GetGemId());
  // A hint is refused while the board is still focusing, so a second press cannot spend another
  // one on the same move. It also needs at least one empty slot in the selected step.
  if (!board || !step || board->IsFocusing()) return false;
  return !board->GetSlotsById(step->placements(), GS::BoardSlotState::Empty).empty();
}

void NumberColoringMode::DoHint() {
  if (!_currentItem || !_manager) return;
  // The board moves only for an item that shows as selected, but the item shakes in either case.
  // The interaction timer stops because the player has just been helped.
  if (_currentItem->IsSelected()) {
    Haptic();
    if (TimerBooster* booster = BonusHintBooster())
      if (TimerTrigger* t = booster->InterationTimer()) t->StopTimer(false);
    _manager->FocusEmptyEmboss(0, RandomFocusRotation(), nullptr);
  }
  if (auto* shakable = dynamic_cast<GS::IShakableShopItem*>(_currentItem.Get())) shakable->Shake(true, true, 0.4f);
}

void NumberColoringMode::DisableGesture() {
  if (_manager) _manager->gestureManager.Disable();
}

void NumberColoringMode::EnableGesture() {
  if (_manager) _manager->gestureManager.Enable();
}

// The meaning is inverted: the controller is told whether to catch touches, so enabling
// interactions passes false.
void NumberColoringMode::SetUserInteractions(bool enable) { _controller.SetUserInteractionsCatch(!enable, nullptr); }

// ---- Bonus hints.

void NumberColoringMode::ShowBonusHint() {
  if (SparvoShopView* palette = Palette()) palette->TriggerBonusHint(BonusHintFuseSeconds);
  if (TimerBooster* booster = BonusHintBooster()) {
    // The global timer starts over, so offers keep coming at its interval. The interaction timer
    // rests until a gem lands with the booster hidden or a tray item is selected.
    if (TimerTrigger* t = booster->GlobalTimer()) t->RestartTimer();
    if (TimerTrigger* t = booster->InterationTimer()) t->StopTimer(false);
  }
}

void NumberColoringMode::DoBooster() {
  if (SparvoShopView* palette = Palette())
    palette->AnimateGainHintStack(BonusHintCount, AnalyticsItemTypes::bonusHintButton, nullptr);
}

std::string NumberColoringMode::GetButtonText() {
  return Loc::LocalizationManager::Localize("hints.bonus.plural", std::to_string(BonusHintCount));
}

Puppet::VareFrontHeadbandStarsPuppet::Behavior NumberColoringMode::GetPuppetBehaviour() {
  return Puppet::VareFrontHeadbandStarsPuppet::Behavior::Gauge;
}

}  // namespace Velmo::Sparvo
