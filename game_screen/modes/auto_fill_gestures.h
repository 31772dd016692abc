#pragma once
// AutoFillGestures: the game's gesture handler while an automatic fill or a replay runs. The
// board and the tray take no gesture, except that each tap on the board shows or hides the
// palette's skip button; leaving the handler hides the button.
#include "engine/core/object.h"
#include "gameplay/session/i_game_gesture_delegate.h"

namespace Velmo::Sparvo {

class SparvoShopView;

class AutoFillGestures final : public Gameplay::Sparvo::IGameGestureDelegate {
 public:
  explicit AutoFillGestures(SparvoShopView* palette);

  void Enable(Gameplay::Sparvo::GameManager& manager) override { this->manager = &manager; }
  void Disable() override;
  using IGameGestureDelegate::OnTap;
  void OnTap(const Engine::TapGestureRecognizer&, Gameplay::Sparvo::GameGestureCollider&) override;
  void OnTouch() {}
  void OnTouchEnded() {}

  bool SkipButtonShown() const { return skipButton; }

 private:
  Engine::Ref<SparvoShopView> sparvoShop;
  bool skipButton = false;
  Gameplay::Sparvo::GameManager* manager = nullptr;
};

}  // namespace Velmo::Sparvo
