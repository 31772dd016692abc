#pragma once
// GameGestures: the playing modes' gesture handler. The default handler, plus a vertical pan
// that starts in the palette's top band (title bar and tray) opening the tray when it moves
// down and closing it when it moves up.
#include "gameplay/gestures/default_game_gestures.h"

namespace Velmo::Sparvo {

class GameViewController;

class GameGestures : public Gameplay::Sparvo::DefaultGameGestures {
 public:
  explicit GameGestures(GameViewController& controller) : controller(controller) {}

  void OnPanStart(const Engine::PanGestureRecognizer& g, Gameplay::Sparvo::GameGestureCollider& board) override;
  void OnPanStart(const Engine::PanGestureRecognizer& g, Gameplay::Sparvo::IShop& shop) override;
  void OnPanStart(const Engine::PanGestureRecognizer& g, const Gameplay::Sparvo::ShopItemRef& item) override;
  void OnScale(const Engine::ScaleGestureRecognizer& g) override { DefaultGameGestures::OnScale(g); }

  // Whether the pan toggled the tray.
  bool TryToggleShop(const Engine::PanGestureRecognizer& pan);

 private:
  GameViewController& controller;
};

}  // namespace Velmo::Sparvo
