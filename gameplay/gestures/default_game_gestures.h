#pragma once
// DefaultGameGestures: the standard game-level gesture handler. Pans, pinches and turns move
// the viewport; a horizontal pan on the tray drags its content; taps, long presses and pans on
// the board and on unlocked tray items become InteractAtBoardEvent and InteractAtShopItemEvent
// (sender: the handler), which the game modes answer.
//
// A pan belongs to what it started on until it ends: while one runs, taps, long presses and
// further pan starts are ignored (pinches and turns go on beside it). On a tray item a vertical
// pan takes the gem (an item event), any other pans the tray; on the tray outside an item only
// a horizontal pan does. Locked items raise no item events.
//
// DefaultStaticGameGestures is the same without zoom and turn.
#include "engine/core/math.h"
#include "gameplay/session/i_game_gesture_delegate.h"

namespace Engine {
class GestureRecognizer;
}

namespace Velmo::Gameplay::Sparvo {

enum class InteractionType;

class DefaultGameGestures : public IGameGestureDelegate {
 public:
  void Enable(GameManager& manager) override;
  void Disable() override;
  void OnLongPress(const Engine::LongPressGestureRecognizer& g, const ShopItemRef& item) override;
  void OnLongPress(const Engine::LongPressGestureRecognizer& g, GameGestureCollider& board) override;
  void OnPanStart(const Engine::PanGestureRecognizer& g, GameGestureCollider& board) override;
  void OnPanStart(const Engine::PanGestureRecognizer& g, IShop& shop) override;
  void OnPanStart(const Engine::PanGestureRecognizer& g, const ShopItemRef& item) override;
  void OnPan(const Engine::PanGestureRecognizer& g) override;
  void OnPanEnded(const Engine::PanGestureRecognizer& g) override;
  void OnLongPress(const Engine::LongPressGestureRecognizer& g, IShop& shop) override;
  void OnTap(const Engine::TapGestureRecognizer& g, GameGestureCollider& board) override;
  void OnTap(const Engine::TapGestureRecognizer& g, IShop& shop) override;
  void OnTap(const Engine::TapGestureRecognizer& g, const ShopItemRef& item) override;
  void OnScale(const Engine::ScaleGestureRecognizer& g) override;
  void OnScaleEnded(const Engine::ScaleGestureRecognizer& g) override;
  void OnRotate(const Engine::RotateGestureRecognizer& g) override;

  // What the pan under way is bound to.
  enum class Current { None, Board, ShopItem, Shop };
  Current CurrentTarget() const { return current; }

 protected:
  void RaiseBoard(InteractionType type, const Engine::GestureRecognizer& g);
  void RaiseItem(InteractionType type, const ShopItemRef& item, const Engine::GestureRecognizer& g);

  Current current = Current::None;
  ShopItemRef currentItem;
  GameManager* manager = nullptr;
  ShopRef shop;
};

class DefaultStaticGameGestures : public DefaultGameGestures {
 public:
  void OnScale(const Engine::ScaleGestureRecognizer&) override {}
  void OnScaleEnded(const Engine::ScaleGestureRecognizer&) override {}
  void OnRotate(const Engine::RotateGestureRecognizer&) override {}
};

}  // namespace Velmo::Gameplay::Sparvo
