/*
 * Shows one legal text as a popup whose title and content are chosen by an info type when the
 * controller is built. The constructor turns the type into a pair of localisation keys and hooks
 * up the transition, ViewDidLoad then hands the keys to the view, and the view's close call comes
 * back here as a dismissal. The controller is its own transitioning delegate, so it also supplies
 * the blurred presentation and both slide animations.
 */
#include "shell/consent/china_legal_text_popup_view_controller.h"

#include <stdexcept>
#include <string>

#include "foundation/device/device_utility.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {
namespace {

bool OnTablet() { return Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD; }

// Yields localisation keys, not display texts; the view's SetData localises them.
ChinaLegalTextPopupData TextsOf(ChinaLegalTextPopupViewController::InfoType infoType) {
  using Controller = ChinaLegalTextPopupViewController;
  switch (infoType) {
    case Controller::InfoType::PRIVACY: return {Controller::kPrivacyTitleKey, Controller::kPrivacyContentKey};
    case Controller::InfoType::USER_AGREEMENTS: return {Controller::kTermsTitleKey, Controller::kTermsContentKey};
  }
  // Reached when an integer outside the enum was cast to InfoType, since both named values return
  // above.
  throw std::invalid_argument("ChinaLegalTextPopupViewController: unknown info type " +
                              std::to_string(static_cast<int>(infoType)));
}

}  // namespace

// The texts are looked up in the initialiser list, so a bad type throws before any callback is
// set.
ChinaLegalTextPopupViewController::ChinaLegalTextPopupViewController(InfoType infoType) : data_(TextsOf(infoType)) {
  transitioningDelegate = this;
  showAnimation = [this](Callback completion) { ShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { HideAnimation(std::move(completion)); };
}

// Until this has run, view_ is null and chinaPrivacyPopupView() returns null.
void ChinaLegalTextPopupViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  ChinaLegalTextPopupView& view = UI::UIFactory::Create<ChinaLegalTextPopupView>(nullptr);
  view.LegalTextDelegate = this;
  view.SetData(data_);
  AddSubView(view);
  view_ = &view;
}

std::shared_ptr<UI::PresentationController> ChinaLegalTextPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, true);
  return blur;
}

void ChinaLegalTextPopupViewController::OnCloseClick() { Dismiss(true); }

void ChinaLegalTextPopupViewController::ShowAnimation(Callback completion) {
  UI::UIAnimationExtension::AnimateAnchor(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenTop,
                                          UI::UIAnimationPosition::Middle, ShowAnimationDuration(),
                                          OnTablet() ? Engine::Ease::OutBack : Engine::Ease::OutSine, std::move(completion));
}

void ChinaLegalTextPopupViewController::HideAnimation(Callback completion) {
  // Takes only a target, whereas ShowAnimation names both ends of the move.
  UI::UIAnimationExtension::AnimateAnchorTo(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenTop,
                                            HideAnimationDuration(), OnTablet() ? Engine::Ease::InBack : Engine::Ease::InSine,
                                            std::move(completion));
}

}  // namespace Velmo::Sparvo
