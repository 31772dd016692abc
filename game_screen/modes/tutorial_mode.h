#pragma once
// TutorialMode: the guided first game. A welcome message opens it; the hand then shows each of
// the first steps (ByNumbersTutorialWatcher); the viewport never pans, the board scales at most
// to 4.2, and there is no back button, interstitial or magic gem. A tray tap only shakes the gem
// except in the last step, where it also focuses an empty slot. The skip button leaves the
// game; the end plays two closing messages over the black background and leaves. The tutorial
// unlocks no gems.
//
// Main thread; listens under "sparvo-bynumbers" while enabled.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game_screen/modes/by_numbers_watchable.h"
#include "game_screen/modes/tutorial_mode_config.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace Velmo::Sparvo {

class GameViewController;
class ByNumbersTutorialWatcher;

class TutorialMode : public Gameplay::Sparvo::ByNumbersMode,
                     public SparvoShopView::IBasicButtonsDelegate,
                     public IByNumbersWatchable {
 public:
  using Config = TutorialModeConfig;
  static constexpr float kMaxScale = 4.2f;

  TutorialMode(GameViewController& controller, Gameplay::Sparvo::ByNumbersSteps steps, int complexity, Config config);

  void Enable(Gameplay::Sparvo::GameManager& manager) override;
  void Disable() override;
  bool ShouldPlaySoundOnNextGem() override { return ready; }
  void ShakeItemAndFocusEmboss(const Gameplay::Sparvo::ShopItemRef& item) override;

  void NextButtonPressed() override {}
  void MagicGemButtonPressed() override {}
  void CounterButtonPressed() override {}
  void SkipButtonPressed() override;

  Engine::Vector3 ShopGemPosition() const override;
  std::vector<Engine::Vector3> AvaillableSlotPositions() const override;
  Engine::Vector3 MagicFillButtonPosition() const override;

  int StepIndex() const { return stepIndex; }
  bool Ready() const { return ready; }
  ByNumbersTutorialWatcher* Watcher() const { return watcher.Get(); }

 private:
  void OnStepChanged();
  void OnGameFinish();
  void StopHand();
  SparvoShopView* Palette() const;

  GameViewController& controller;
  int stepIndex = 0;
  int complexity;
  bool ready = false;
  Config config_;
  Engine::Ref<Components::Tutorial::AnimatedTutorialHand> tutorialHand;
  Engine::Ref<ByNumbersTutorialWatcher> watcher;
};

}  // namespace Velmo::Sparvo
