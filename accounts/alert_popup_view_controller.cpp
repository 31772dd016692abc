/*
 * Supplies the alert popup's motion and content and connects the view to the shared popup
 * controller. The data is held from construction, but the view exists only from ViewDidLoad on,
 * which creates it, fills it and attaches it. ViewWillAppear then fits the card to its text, so it
 * relies on ViewDidLoad having run.
 */
#include "accounts/alert_popup_view_controller.h"

#include "services/social/velmo_social.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Connect {
namespace {

// The card leaves by the side it came from. OutBack overshoots the middle slightly and settles
// back, and InBack mirrors this by dipping first before it moves away.
AccountPopupController::Motion FromTopToMiddle() {
  AccountPopupController::Motion motion;
  motion.showFrom = UI::UIAnimationPosition::OffscreenTop;
  motion.showTo = UI::UIAnimationPosition::Middle;
  motion.hideTo = UI::UIAnimationPosition::OffscreenTop;
  motion.showDuration = 0.4f;
  motion.hideDuration = 0.6f;
  motion.showEase = Engine::Ease::OutBack;
  motion.hideEase = Engine::Ease::InBack;
  motion.tickOnHide = false;
  return motion;
}

}  // namespace

// Inside the initialiser's brackets data means the parameter, which is moved into the member of
// the same name.
AlertPopupViewController::AlertPopupViewController(AlertPopupData data)
    : AccountPopupController(FromTopToMiddle(), {true, true}), data(std::move(data)) {}

std::shared_ptr<AlertPopupViewController> AlertPopupViewController::OutdatedAlert() {
  using Loc::LocalisationPackageExtensions;
  using Utility::ColorExtensions;
  AlertPopupData data;
  data.Title = LocalisationPackageExtensions::Localized("account.update.warning");
  data.TitleColor = ColorExtensions::ToColor("#46AC6B");
  data.Message = LocalisationPackageExtensions::Localized("account.popup.save.conflict.text1", true);
  data.MessageColor = ColorExtensions::ToColor("#757575");
  data.ButtonStyle.Text = LocalisationPackageExtensions::Localized("account.update.exclamation");
  data.ButtonStyle.TopGradient = ColorExtensions::ToColor("#70D796");
  data.ButtonStyle.BottomGradient = ColorExtensions::ToColor("#46AC6B");
  data.ButtonAction = [](UI::VelmoButton*) { Sparvo::VelmoSocial::OpenSkelvaneApp(); };
  return std::make_shared<AlertPopupViewController>(std::move(data));
}

// Only the card moves, not the full-size view around it. Before ViewDidLoad there is no card yet,
// so the main view's frame stands in.
UI::RectFrame& AlertPopupViewController::AnimatedRect() {
  return view ? *view->popupContainer : MainView().RectFrame();
}

void AlertPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  AlertPopupView& made = UI::UIFactory::Create<AlertPopupView>(nullptr);
  view = &made;
  // Passes a copy, so the controller's own record stays intact for Data().
  made.SetData(data);
  AddSubView(made);
}

void AlertPopupViewController::ViewWillAppear() { view->AdaptLayoutToData(); }

}  // namespace Velmo::Connect
