#pragma once
// CustomFreeMode: the free creative mode of the game screen. The tray holds, per cut of the
// artwork, the player's unlocked special and regular gems and a few locked slots; the palette's
// counter shows the slots left and its next button declares the creation finished, which
// switches to the finished-artwork view (from which the player can come back).
//
// Listens under "sparvo-free" while enabled. Main thread only.
#include "game_screen/modes/custom_free_mode_config.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/modes/free_mode.h"

namespace Velmo::Sparvo {

class GameViewController;

class CustomFreeMode : public Gameplay::Sparvo::FreeMode, public SparvoShopView::IBasicButtonsDelegate {
 public:
  using Config = CustomFreeModeConfig;

  CustomFreeMode(GameViewController& controller, Config config);

  void Enable(Gameplay::Sparvo::GameManager& manager) override;
  void Disable() override;

  void NextButtonPressed() override;
  void MagicGemButtonPressed() override {}
  void CounterButtonPressed() override;
  void SkipButtonPressed() override {}

  int ModelSize() const { return _modelSize; }
  int Placed() const { return _placed; }

 private:
  void FillTray();
  void UpdateCounter();
  void ShowGreeting();

  GameViewController& _controller;
  Config _freeConfig;
  int _modelSize = 0;
  int _placed = 0;
};

}  // namespace Velmo::Sparvo
