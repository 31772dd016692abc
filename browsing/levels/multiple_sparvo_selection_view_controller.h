#pragma once
// MultipleSparvoSelectionViewController: the level cards of an artwork that already has a
// creation, over a blurred capture of the screen that opened it, with the button that starts a
// free creation on the artwork under them. Given the tapped cell's transition, the picture flies
// from the cell to the card of the level last played when it opens, and back when it closes.
#include <memory>
#include <optional>

#include "browsing/levels/base_multiple_sparvo_selection_view_controller.h"
#include "browsing/levels/bottom_button_creation_view.h"

namespace Velmo::Sparvo {

class MultipleSparvoSelectionViewController : public BaseMultipleSparvoSelectionViewController,
                                              public UI::TransitioningDelegate {
 public:
  static constexpr const char* kAnalyticsContextId = "MultipleSparvoSelectionViewController";

  MultipleSparvoSelectionViewController(std::shared_ptr<Velmo::Sparvo::Drawing> drawing,
                                        std::optional<CellTransitionData> transitionData,
                                        GameViewControllerQuitCallback onGameViewControllerQuit);

  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  float ShowAnimationDuration() override { return 0.3f; }
  float HideAnimationDuration() override { return 0.25f; }
  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;

  // The bottom button's action: a free creation on the artwork.
  void StartFreeSparvo(UI::VelmoButton& button);
  BottomButtonCreationView* BottomView() const { return buttonCreationView.Get(); }

 protected:
  void ComputeItemSize() override;

 private:
  void FadeInShowAnimation(Callback callback);
  void FadeOutHideAnimation(Callback callback);
  void Fade(float to, float duration, Callback callback);

  Engine::Ref<BottomButtonCreationView> buttonCreationView;
  std::optional<CellTransitionData> parentTransitionData;
};

}  // namespace Velmo::Sparvo
