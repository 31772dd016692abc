#pragma once
// AutoFillGestures: the gesture handler while an automatic fill or a replay runs. The board and
// the tray ignore gestures; a tap on the board shows or hides the palette's skip button.
#include "engine/core/object.h"
#include "gameplay/session/i_game_gesture_delegate.h"

namespace Velmo::Sparvo {

class SparvoShopView;

class AutoFillGestures final : public Gameplay::Sparvo::IGameGestureDelegate {
 public:
  explicit AutoFillGestures(SparvoShopView* palette);

  void Enable(Gameplay::Sparvo::GameManager& manager_) override { manager = &manager_; }
  void Disable() override;
  using IGameGestureDelegate::OnTap;
  void OnTap(const Engine::TapGestureRecognizer& g, Gameplay::Sparvo::GameGestureCollider& board) override;
  void OnTouch() {}
  void OnTouchEnded() {}

  bool SkipButtonShown() const { return skipButton; }

 private:
  Engine::Ref<SparvoShopView> sparvoShop;
  bool skipButton = false;
  Gameplay::Sparvo::GameManager* manager = nullptr;
};

}  // namespace Velmo::Sparvo
