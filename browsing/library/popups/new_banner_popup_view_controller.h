#pragma once
// NewBannerPopupViewController: the new-collection card over a blurred capture, on
// "GAME_UI_FRONT". Its button presents the collection's grid over it, whose back button runs
// onNewBannerDiscoveryEnd instead of dismissing; its cross runs onNewBannerDiscoveryEnd too
// (the caller dismisses there); the blur does nothing.
#include <functional>
#include <memory>

#include "browsing/library/popups/new_banner_popup_view.h"
#include "data/library/library_data.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class NewBannerPopupViewController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  static constexpr float MaxWidth = 360;
  static constexpr float RelativeWidth = 0.9f;

  NewBannerPopupViewController(BannerData bannerData, std::function<void()> onNewBannerDiscoveryEnd);

  float ShowAnimationDuration() override { return 0.4f; }
  float HideAnimationDuration() override { return 0.3f; }
  void ViewDidLoad() override;
  void SetLayout() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  NewBannerPopupView* View() const { return newBannerPopupView.Get(); }

 private:
  void DiscoverCollection();
  void ShowPopup(Callback callback);
  void HidePopup(Callback callback);

  Engine::Ref<NewBannerPopupView> newBannerPopupView;
  BannerData bannerData;
  std::function<void()> OnNewBannerDiscoveryEnd;
};

}  // namespace Velmo::Sparvo
