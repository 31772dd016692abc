#pragma once
// GameGestureAdapter: the game's only low-level gesture handler. A tap, long press or pan start
// goes to the game-level handler's overload for what lies under the gesture's focus: a tray
// item (the touched object or an ancestor carries an IShopItem), else the tray (an IShop), else
// the board (a GameGestureCollider); over anything else, or nothing, it is ignored. A pan's
// updates and end, pinches and turns go on unchanged: a pan stays bound to what its start hit.
#include <memory>

#include "gameplay/gestures/i_gesture_delegate.h"

namespace Velmo::Gameplay::Sparvo {

class GameManager;
class IGameGestureDelegate;

class GameGestureAdapter final : public IGestureDelegate {
 public:
  GameGestureAdapter(GameManager& manager, std::shared_ptr<IGameGestureDelegate> next);

  void Enable() override;
  void Disable() override;
  void OnLongPress(const Engine::LongPressGestureRecognizer& gesture) override;
  void OnTap(const Engine::TapGestureRecognizer& gesture) override;
  void OnPanStart(const Engine::PanGestureRecognizer& gesture) override;
  void OnPan(const Engine::PanGestureRecognizer& gesture) override;
  void OnPanEnded(const Engine::PanGestureRecognizer& gesture) override;
  void OnScale(const Engine::ScaleGestureRecognizer& gesture) override;
  void OnScaleEnded(const Engine::ScaleGestureRecognizer& gesture) override;
  void OnRotate(const Engine::RotateGestureRecognizer& gesture) override;

  const std::shared_ptr<IGameGestureDelegate>& Next() const { return next; }

 private:
  template <class Gesture>
  void Route(const Gesture& gesture);

  std::shared_ptr<IGameGestureDelegate> next;
  GameManager& manager;
};

}  // namespace Velmo::Gameplay::Sparvo
