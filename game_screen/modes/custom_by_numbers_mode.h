#pragma once
// CustomByNumbersMode: the game screen's paint-by-numbers game. Over the base mode's steps it
// runs the palette's buttons, gem-name banners and sounds, an interstitial between steps (never
// before the first step, nor while the player has never finished an artwork), the magic gem
// that fills a magic step by itself, the hand at the first step, and the end of the game: the
// artwork's gems are unlocked and the finished artwork is shown.
//
// During an automatic fill AutoFillGestures takes the game's gestures; its skip button reaches
// SkipButtonPressed, which places every remaining gem at once.
//
// Main thread; listens under "sparvo-bynumbers" while enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/by_numbers.h"
#include "engine/core/object.h"
#include "game_screen/modes/by_numbers_watchable.h"
#include "game_screen/modes/custom_by_numbers_mode_config.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace Velmo::Gameplay::Sparvo {
struct InteractAtShopItemEvent;
}

namespace Velmo::Sparvo {

class GameViewController;
class ByNumbersWatcher;

class CustomByNumbersMode : public Gameplay::Sparvo::ByNumbersMode,
                            public SparvoShopView::IBasicButtonsDelegate,
                            public IByNumbersWatchable {
 public:
  using Config = CustomByNumbersModeConfig;
  static constexpr const char* MagicFillMessage = "magic.gem";
  static constexpr const char* StepChangedPlacement = "ON_STEP_CHANGED";
  static constexpr const char* MagicGemPlacement = "MAGIC_GEM";

  CustomByNumbersMode(GameViewController& controller, std::shared_ptr<ByNumbers> byNumbers, Config config);

  void Enable(Gameplay::Sparvo::GameManager& manager) override;
  void Disable() override;
  void NextStep() override;
  bool ShouldPlaySoundOnNextGem() override;

  void NextButtonPressed() override {}
  void MagicGemButtonPressed() override;
  void CounterButtonPressed() override {}
  void SkipButtonPressed() override;

  Engine::Vector3 ShopGemPosition() const override;
  std::vector<Engine::Vector3> AvaillableSlotPositions() const override;
  Engine::Vector3 MagicFillButtonPosition() const override;

  // Read by the magic-gem analytics: "" or -1 without a current step.
  std::string GetCurrentStepGemId() const;
  int GetCurrentStepRemainingSlots() const;
  int GetRemainingStepCount() const;

  // Fills the current step's slots by itself (the magic gem), then goes on to the next step.
  void AutoFill(std::function<void()> callback);
  bool IsAutoFilling = false;

  ByNumbersWatcher* Watcher() const { return watcher.Get(); }
  Components::Tutorial::AnimatedTutorialHand* TutorialHand() const { return tutorialHand.Get(); }

 private:
  void OnStepChanged(const Gameplay::Sparvo::ByNumbersStep& step);
  void HandleStepChange(const Gameplay::Sparvo::ByNumbersStep& step);
  void OnGameFinish();
  void OnInteractAtShopItem(const Gameplay::Sparvo::InteractAtShopItemEvent& e);
  void FillCurrentStep(std::function<void()> callback);
  void EndAutoFill(std::function<void()> callback);
  SparvoShopView* Palette() const;

  GameViewController& controller;
  std::shared_ptr<ByNumbers> byNumbers;
  Config config_;
  bool ready = false;
  bool firstStep = true;
  Engine::Ref<Components::Tutorial::AnimatedTutorialHand> tutorialHand;
  Engine::Ref<ByNumbersWatcher> watcher;
};

}  // namespace Velmo::Sparvo
