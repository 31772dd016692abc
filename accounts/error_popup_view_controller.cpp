/*
 * Shows one message key on a card and closes itself when the card's button is pressed; the key is
 * kept from construction until ViewDidLoad builds the view.
 */
#include "accounts/error_popup_view_controller.h"

#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Connect {
namespace {

// OutBack overshoots its end position before settling; InBack pulls back slightly before leaving.
AccountPopupController::Motion ErrorMotion() {
  AccountPopupController::Motion motion;
  motion.showFrom = UI::UIAnimationPosition::OffscreenBottom;
  motion.hideTo = UI::UIAnimationPosition::OffscreenTop;
  motion.showDuration = motion.hideDuration = 0.3f;
  motion.showEase = Engine::Ease::OutBack;
  motion.hideEase = Engine::Ease::InBack;
  motion.tickOnHide = false;
  return motion;
}

}  // namespace

ErrorPopupViewController::ErrorPopupViewController(std::string key)
    : AccountPopupController(ErrorMotion(), {}), key(std::move(key)) {}

void ErrorPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  ErrorPopupView& made = UI::UIFactory::Create<ErrorPopupView>(nullptr);
  view = &made;
  // The action holds a plain this, so the card must not outlive its controller.
  made.SetData(key, [this] { Dismiss(true); });
  AddSubView(made);
}

}  // namespace Velmo::Connect
