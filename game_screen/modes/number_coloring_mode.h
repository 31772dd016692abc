#pragma once
// NumberColoringMode: a by-numbers artwork with every step open at once. The tray holds one
// numbered item per unfinished step with a progress ring; the player selects a kind and paints
// its slots in any order. A finished kind gets a check mark, leaves the tray and the next
// unfinished kind is selected. Hints (bought at the palette's hint button, or two at a time from
// the bonus-hint booster that two timers trigger) move the board onto an empty slot of the
// selected kind.
//
// Each landed gem counts for its own step (by gem key) and updates that step's item: a gem of
// an earlier selection still in flight never ends the selected item. A creation whose every
// step is already complete finishes as the game starts.
//
// Listens under "sparvo-numbercoloring" while enabled. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/rows/by_numbers.h"
#include "game_screen/booster/timer_booster.h"
#include "game_screen/modes/number_coloring_mode_config.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/shop/i_shop.h"

namespace Velmo::Sparvo {

class GameViewController;

class NumberColoringMode : public Gameplay::Sparvo::IGameMode,
                           public SparvoShopView::IBasicButtonsDelegate,
                           public SparvoShopView::IHintButtonsDelegate,
                           public TimerBooster::ITimerBoosterDelegate {
 public:
  using Config = NumberColoringModeConfig;
  using ShopItemRef = Gameplay::Sparvo::ShopItemRef;
  using AnalyticsItemTypes = SparvoShopView::AnalyticsItemTypes;
  static constexpr const char* HANDLERS = "sparvo-numbercoloring";
  static constexpr int BonusHintCount = 2;
  static constexpr float InteractionTimerSeconds = 10;
  static constexpr float GlobalTimerSeconds = 360;
  static constexpr float BonusHintFuseSeconds = 10;

  NumberColoringMode(GameViewController& controller, ByNumbers byNumbers, Config config);

  void Enable(Gameplay::Sparvo::GameManager& manager) override;
  void Disable() override;

  // Palette buttons: none acts in this mode.
  void NextButtonPressed() override {}
  void MagicGemButtonPressed() override {}
  void CounterButtonPressed() override {}
  void SkipButtonPressed() override {}

  // Hint buttons.
  void DoHint() override;
  int GetHintCount() override;
  void GainHintCount(int count, AnalyticsItemTypes typeForAnalytics) override;
  void ConsumeHintCount(AnalyticsItemTypes typeForAnalytics) override;
  void DisableGesture() override;
  void EnableGesture() override;
  void SetUserInteractions(bool enable) override;
  bool CanDoHint() override;

  // Booster.
  void DoBooster() override;
  std::string GetButtonText() override;
  Puppet::VareFrontHeadbandStarsPuppet::Behavior GetPuppetBehaviour() override;
  std::string GetAdPlacement() override { return "Gameplay_Hint_Bonus"; }

  TimerBooster* BonusHintBooster() const;

  // Selection and steps.
  bool TrySelect(const ShopItemRef& item, bool shake);
  const Gameplay::Sparvo::ByNumbersStep* GetStepFromGemId(const std::string& key) const;
  bool IsStepOver(const Gameplay::Sparvo::ByNumbersStep* step) const;
  float StepProgress(const Gameplay::Sparvo::ByNumbersStep* step) const;
  bool AreAllStepsOver() const;

  const ShopItemRef& CurrentItem() const { return _currentItem; }
  const std::vector<ShopItemRef>& ShopItems() const { return _shopItems; }
  int PlacedFor(const std::string& key) const;
  int NumberOfSparvoCompletedAtStart() const { return _numberOfSparvoCompletedAtStart; }

 private:
  void OnGameStart();
  void OnGemAdded(const Gameplay::Sparvo::BoardGemAddedEvent& e);
  void OnInteractAtBoard(const Gameplay::Sparvo::InteractAtBoardEvent& e);
  void OnInteractAtShopItem(const Gameplay::Sparvo::InteractAtShopItemEvent& e);
  void OnFinish();
  void ShowBonusHint();
  void EndItem(const ShopItemRef& item);
  void SelectItem(const ShopItemRef& item, const Gameplay::Sparvo::ByNumbersStep& step, bool shake);
  void UnselectItem(const ShopItemRef& item);
  void ResetPanState();
  void SetStepEmbossesAlpha(const Gameplay::Sparvo::ByNumbersStep& step, float alpha);
  ShopItemRef ItemOfStep(const Gameplay::Sparvo::ByNumbersStep& step) const;
  SparvoShopView* Palette() const;
  void DisplayGemName(const ShopItemRef& item, float fadeIn, float fadeOut);
  void RaiseFinish();

  std::unordered_map<std::string, int> _stepsPlaced;
  ShopItemRef _currentItem;
  bool _isPainting = false;
  bool _isMoving = false;
  bool _canMove = true;
  Config _config;
  int _numberOfSparvoCompletedAtStart = 0;
  std::vector<ShopItemRef> _shopItems;
  GameViewController& _controller;
  Gameplay::Sparvo::GameManager* _manager = nullptr;
  Gameplay::Sparvo::IScrollableShop* _shop = nullptr;
  Gameplay::Sparvo::ShopRef _shopRef;
  ByNumbers _byNumbers;
  std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> _byNumbersSteps;
  std::unordered_set<std::string> _endedKeys;  // steps whose item has ended
  bool _finished = false;
};

}  // namespace Velmo::Sparvo
