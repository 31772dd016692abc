#pragma once
// OnboardingViewController: Vare's first-run introduction over the favourite-category picker.
// A launcher only to play the tutorial artwork (the first level of MainConfig's
// TutoDrawingID, started afresh: a creation left from before is deleted with its picture).
//
// It opens by continuing the loading screen's logo and closes by hiding Vare and fading the
// content, then the whole screen (0.3 s each). Each appearance (after the opening, and when
// the tutorial's game screen is left) plays "Purr" and moves to the next step. The Dismiss
// step stores IsOnboardingCompleted and closes the screen, once.
#include <functional>
#include <memory>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "engine/core/object.h"
#include "shell/onboarding/onboarding_view.h"

namespace Velmo::Sparvo {

class OnboardingViewController : public SparvoLauncherUIViewController, public OnboardingView::IActionDelegate {
 public:
  static constexpr const char* PuppetEventConfig = "noHat";

  OnboardingViewController();

  float ShowAnimationDuration() override { return 1; }
  float HideAnimationDuration() override { return 0.6f; }
  OnboardingView* View() const { return view.Get(); }

  void ViewDidLoad() override;
  void ViewWillAppear() override {}
  void ViewDidAppear() override;
  void ViewWillDisappear() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override;

  void OnDismissStepClick() override;
  void OnTutorialStepClick(std::function<void()> onGameViewControllerQuit) override;

 private:
  void PopupShowAnimation(Callback callback);
  void PopupHideAnimation(Callback callback);

  Engine::Ref<OnboardingView> view;
  bool dismissing = false;
};

}  // namespace Velmo::Sparvo
