/*
 * Shows a banner's card over a blur and handles its two ways out: opening the collection's grid,
 * or closing with the cross. Both paths log the choice and lead to the same end callback, the grid
 * through its back button and the cross directly. The controller keeps its own copy of the banner,
 * which it needs again when the button is clicked, and it sets the card's width while the card
 * works out its own height.
 */
#include "browsing/library/popups/new_banner_popup_view_controller.h"

#include <algorithm>

#include "browsing/library/category_grid_view_controller.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_event_id.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {

using Analytics::VelmoAnalyticsEvents;

NewBannerPopupViewController::NewBannerPopupViewController(BannerData banner, std::function<void()> onEnd)
    : bannerData(std::move(banner)), OnNewBannerDiscoveryEnd(std::move(onEnd)) {
  SetSortingLayerName("GAME_UI_FRONT");
  // Being its own transitioning delegate is what brings PresentationController below into use when
  // the popup is presented.
  transitioningDelegate = this;
  showAnimation = [this](Callback callback) { ShowPopup(std::move(callback)); };
  hideAnimation = [this](Callback callback) { HidePopup(std::move(callback)); };
}

void NewBannerPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  auto& view = UI::UIFactory::Create<NewBannerPopupView>(nullptr);
  AddSubView(view);
  newBannerPopupView = &view;
  // bannerData is copied into the view, not moved, because DiscoverCollection still reads the
  // member at click time.
  view.SetData({[this] { DiscoverCollection(); }, bannerData});
}

void NewBannerPopupViewController::DiscoverCollection() {
  VelmoAnalyticsEvents::LogNewCollectionPopupClick(VelmoAnalyticsEvents::NewCollectionPopupClickChoice::DiscoverCollection);
  // The click is logged before this test, so it counts even when the banner has no category and
  // nothing opens.
  if (!bannerData.SparvoCategory) return;
  auto grid = std::make_shared<CategoryGridViewController>(*bannerData.SparvoCategory);
  if (OnNewBannerDiscoveryEnd) grid->OnBackButtonClicked = OnNewBannerDiscoveryEnd;  // else it just goes back
  Present(grid, true);
}

void NewBannerPopupViewController::SetLayout() {
  if (newBannerPopupView) {
    // A 390 wide screen gives 0.9 * 390 = 351; a 430 wide one would give 387 and is capped at 360.
    const float width = std::min(RelativeWidth * MainView().RectFrame().Size().x, MaxWidth);
    UI::Extensions::SetWidth(newBannerPopupView->RectFrame(), width);
  }
  // Called after the width is set, because the card derives its height from that width.
  UIViewController::SetLayout();
}

std::shared_ptr<UI::PresentationController> NewBannerPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, true);
  // Captures a copy of the callback and not the controller, so the click action does not depend on
  // the controller's lifetime. An empty callback leaves just the log entry.
  blur->SetClickAction([onEnd = OnNewBannerDiscoveryEnd] {
    VelmoAnalyticsEvents::LogNewCollectionPopupClick(VelmoAnalyticsEvents::NewCollectionPopupClickChoice::ClosePopup);
    if (onEnd) onEnd();
  });
  return blur;
}

void NewBannerPopupViewController::ShowPopup(Callback callback) {
  AudioManagerExtensions::Play(AudioEventID::Popup_on, 0, 1);
  // The sound has already been started, so it plays even without a view. The callback is then run
  // at once so that the transition can finish.
  if (!newBannerPopupView) return callback ? callback() : void();
  auto& frame = newBannerPopupView->RectFrame();
  UI::UIAnimationExtension::CreateAnchorsAnimation(
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::OffscreenBottom), frame,
      UI::UIAnimationExtension::GetWorldPositionFor(frame, UI::UIAnimationPosition::Middle), ShowAnimationDuration(),
      Engine::Ease::OutBack, std::move(callback));
}

void NewBannerPopupViewController::HidePopup(Callback callback) {
  AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1);
  if (!newBannerPopupView) return callback ? callback() : void();
  UI::UIAnimationExtension::AnimateAnchorTo(newBannerPopupView->RectFrame(), UI::UIAnimationPosition::OffscreenBottom,
                                            HideAnimationDuration(), Engine::Ease::InBack, std::move(callback));
}

}  // namespace Velmo::Sparvo
