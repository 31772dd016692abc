#pragma once
// IGameGestureDelegate: a game-level gesture handler. The game manager installs one at a time
// (enabled with the manager, wrapped in a GameGestureAdapter) and keeps the handlers it
// replaced on a stack. The adapter calls the overload of what a tap, long press or pan start
// touched: the board's collider, the tray, or a tray item; a pan's later updates, pinches and
// turns come without a target. Handlers override what they handle; the rest does nothing.
#include "gameplay/shop/i_shop.h"

namespace Engine {
class LongPressGestureRecognizer;
class TapGestureRecognizer;
class PanGestureRecognizer;
class ScaleGestureRecognizer;
class RotateGestureRecognizer;
}  // namespace Engine

namespace Velmo::Gameplay::Sparvo {

class GameManager;
class GameGestureCollider;

class IGameGestureDelegate {
 public:
  virtual ~IGameGestureDelegate() = default;
  virtual void Enable(GameManager& manager) = 0;
  virtual void Disable() = 0;
  virtual void OnLongPress(const Engine::LongPressGestureRecognizer&, GameGestureCollider&) {}
  virtual void OnLongPress(const Engine::LongPressGestureRecognizer&, IShop&) {}
  virtual void OnLongPress(const Engine::LongPressGestureRecognizer&, const ShopItemRef&) {}
  virtual void OnTap(const Engine::TapGestureRecognizer&, GameGestureCollider&) {}
  virtual void OnTap(const Engine::TapGestureRecognizer&, IShop&) {}
  virtual void OnTap(const Engine::TapGestureRecognizer&, const ShopItemRef&) {}
  virtual void OnPanStart(const Engine::PanGestureRecognizer&, GameGestureCollider&) {}
  virtual void OnPanStart(const Engine::PanGestureRecognizer&, IShop&) {}
  virtual void OnPanStart(const Engine::PanGestureRecognizer&, const ShopItemRef&) {}
  virtual void OnPan(const Engine::PanGestureRecognizer&) {}
  virtual void OnPanEnded(const Engine::PanGestureRecognizer&) {}
  virtual void OnScale(const Engine::ScaleGestureRecognizer&) {}
  virtual void OnScaleEnded(const Engine::ScaleGestureRecognizer&) {}
  virtual void OnRotate(const Engine::RotateGestureRecognizer&) {}
};

}  // namespace Velmo::Gameplay::Sparvo
