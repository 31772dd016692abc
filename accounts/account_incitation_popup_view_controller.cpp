/*
 * Shows the invitation card over a blurred backdrop and closes it in one of two ways. The
 * backdrop's click action logs a close and dismisses; accepting sets a flag, logs the choice and
 * presents the account screens on this controller. When the popup next appears, ViewDidAppear sees
 * the flag and dismisses it. The text keys are fixed in the constructor and passed to the view
 * once ViewDidLoad has made it.
 */
#include "accounts/account_incitation_popup_view_controller.h"

#include "accounts/account_analytics.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Connect {
namespace {

AccountPopupController::Motion FromBottom() {
  AccountPopupController::Motion motion;
  motion.showFrom = UI::UIAnimationPosition::OffscreenBottom;
  motion.hideTo = UI::UIAnimationPosition::OffscreenBottom;
  motion.showEase = Engine::Ease::OutBack;
  motion.hideEase = Engine::Ease::InBack;
  motion.tickOnHide = false;
  return motion;
}

}  // namespace

AccountIncitationPopupViewController::AccountIncitationPopupViewController()
    : AccountPopupController(FromBottom(), {false, true}) {
  data.Subtitle = "account.create.popup.text";
  data.ButtonAcceptKey = "account.create.popup.button";
  data.ClickableBackground = false;
  data.ClickableCross = true;
}

void AccountIncitationPopupViewController::ConfigurePresentation(UI::BlurPresentationController& presentation) {
  // The click action holds only a weak reference, so it does not keep this controller alive; a
  // click after the controller has gone is still logged but dismisses nothing.
  std::weak_ptr<UI::UIViewController> weakSelf = shared_from_this();
  presentation.SetClickAction([weakSelf] {
    Analytics::VelmoAnalyticsEvents::LogSignUpPopupClick(
        Analytics::VelmoAnalyticsEvents::SignUpPopupClickChoice::ClosePopup);
    if (auto self = weakSelf.lock()) self->Dismiss(true);
  });
}

UI::RectFrame& AccountIncitationPopupViewController::AnimatedRect() {
  // Falls back to the main view while ViewDidLoad has not yet made the card view.
  return view ? view->RectFrame() : MainView().RectFrame();
}

void AccountIncitationPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  AccountIncitationPopupView& made = UI::UIFactory::Create<AccountIncitationPopupView>(nullptr);
  view = &made;
  made.OnButtonAcceptClickAction = [this] { OnAccept(); };
  made.SetData(data);
  AddSubView(made);
}

void AccountIncitationPopupViewController::OnAccept() {
  // Set before presenting, so the flag is already up whenever the popup appears again. On the
  // first appearance it is false and the popup stays.
  isReadyToDismissOnReappear = true;
  AccountAnalytics::accessAccountMenu = AccountAnalytics::AccessAccountMenu::Popup;
  Analytics::VelmoAnalyticsEvents::LogSignUpPopupClick(
      Analytics::VelmoAnalyticsEvents::SignUpPopupClickChoice::CreateAccount);
  VelmoConnectNavigationController::PresentOn(shared_from_this());
}

void AccountIncitationPopupViewController::ViewDidAppear() {
  AccountPopupController::ViewDidAppear();
  if (isReadyToDismissOnReappear) Dismiss(true);
}

}  // namespace Velmo::Connect
