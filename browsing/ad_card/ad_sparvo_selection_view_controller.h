#pragma once
// AdSparvoSelectionViewController: the card of one level over a blurred capture (a tap beside it
// or on the cross closes it). Its play button starts the level, turning its ring meanwhile; when
// the game screen is left, the card and the game screen go away together and the player is back
// on the screen that opened the card. It fades in and out in 0.25 s; given the tapped cell's
// transition, the picture flies from the cell to the card and back meanwhile.
#include <memory>
#include <optional>

#include "browsing/ad_card/ad_sparvo_selection_view.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"

namespace Velmo::Sparvo {

class AdSparvoSelectionViewController : public SparvoLauncherUIViewController, public UI::TransitioningDelegate {
 public:
  AdSparvoSelectionViewController(std::shared_ptr<ByNumbers> byNumbers, std::optional<CellTransitionData> transitionData);

  // Run first when the game screen opened from the card is left (may be null).
  GameViewControllerQuitCallback& OnGameViewControllerQuit() { return onGameViewControllerQuit; }
  void SetOnGameViewControllerQuit(GameViewControllerQuitCallback callback) { onGameViewControllerQuit = std::move(callback); }

  float ShowAnimationDuration() override { return 0.3f; }
  float HideAnimationDuration() override { return 0.25f; }
  void ViewWillAppear() override;
  void ViewDidLoad() override;
  void QuitGameViewController(GameViewController& gvc, const std::shared_ptr<Creation>& creation) override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  AdSparvoSelectionView* View() const { return view.Get(); }

 private:
  void ComputeItemSize();
  void LaunchFromButton(UI::VelmoButton& button);
  void FadeInShowAnimation(Callback callback);
  void FadeOutHideAnimation(Callback callback);
  void Fade(float to, float duration, Callback callback);

  std::shared_ptr<ByNumbers> byNumbers;
  std::optional<CellTransitionData> parentTransitionData;
  Engine::Ref<AdSparvoSelectionView> view;
  bool isInitialized = false;
  GameViewControllerQuitCallback onGameViewControllerQuit;
};

}  // namespace Velmo::Sparvo
