/*
 * Presents the consent card and carries out the player's choice. The controller acts as its own
 * transitioning delegate, supplying the backdrop and the two animations, and as the delegate of
 * the view it creates in ViewDidLoad. Agreeing records the choice, starts what waited for it and
 * closes; refusing depends on hasDisagree_, which separates the first refusal from the second.
 */
#include "shell/consent/china_agreement_popup_view_controller.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/color_extensions.h"
#include "services/aws/aws_manager.h"
#include "shell/consent/china_legal_text_popup_view_controller.h"
#include "shell/root/root_controller.h"
#include "shell/startup/main.h"
#include "ui/controllers/colored_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

ChinaAgreementPopupViewController::ChinaAgreementPopupViewController()
    : firstPopupData(kFirstAgreementTexts), secondPopupData(kSecondAgreementTexts) {
  transitioningDelegate = this;
  // Both lambdas hold a plain this, so they must run only while the controller exists.
  showAnimation = [this](Callback completion) { ShowPopup(std::move(completion)); };
  hideAnimation = [this](Callback completion) { HidePopup(std::move(completion)); };
}

void ChinaAgreementPopupViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  // The controller's own background is switched off; the color behind the card comes from the
  // presentation controller made below.
  MainView().SetBackgroundActive(false);
  ChinaAgreementPopupView& view = UI::UIFactory::Create<ChinaAgreementPopupView>(nullptr);
  AddSubView(view);
  view.agreementPopupViewDelegate = this;
  // The first texts are in place before view_ is set. Until then view_ is null, which OnDisagree
  // allows for.
  view.SetData(firstPopupData);
  view_ = &view;
}

void ChinaAgreementPopupViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  Engine::Debug::Log("[ChinaAgreementPopupViewController] shown");
}

std::shared_ptr<UI::PresentationController> ChinaAgreementPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  return std::make_shared<UI::ColoredPresentationController>(presented, presenting,
                                                             Utility::ColorExtensions::ToColor(kBackdropColor), false);
}

void ChinaAgreementPopupViewController::OnAgree() {
  // The agreement is stored before the waiting SDKs are started below.
  PlayerProps::SetHasValidatedUserAgreements(true);
  Analytics::AWSManager::SetUserHasAgreedPrivacyPolicy(true);
  // With no "Main" object or component this step is skipped and the rest still runs. The task is
  // not awaited, so the popup closes without waiting for the SDKs.
  if (Engine::GameObject* object = Engine::Application::Current().GetScene().Find("Main"))
    if (Main* main = object->GetComponent<Main>()) Engine::Forget(main->InitCSJTaskAfterUserValidatedUserAgreements());
  RootController::EnableSensors();
  Dismiss(false);
}

void ChinaAgreementPopupViewController::OnDisagree() {
  // Nothing is stored on this path, so a refusal leaves the saved agreement as it was.
  if (hasDisagree_) return Dismiss(false);
  if (view_) {
    // The order matters: the second texts can need another height, so the card is laid out anew
    // before it is bumped.
    view_->SetData(secondPopupData);
    view_->SetLayout();
  }
  // Set even when there is no view, so that the next refusal closes the popup in either case.
  hasDisagree_ = true;
  if (view_) view_->Bump();
}

void ChinaAgreementPopupViewController::OnClickCgv() {
  // The legal text is presented on top and this controller is not dismissed, so the card and its
  // refusal state are still there afterwards.
  Present(std::make_shared<ChinaLegalTextPopupViewController>(ChinaLegalTextPopupViewController::InfoType::USER_AGREEMENTS),
          true);
}

void ChinaAgreementPopupViewController::OnClickPrivacyPolicy() {
  Present(std::make_shared<ChinaLegalTextPopupViewController>(ChinaLegalTextPopupViewController::InfoType::PRIVACY), true);
}

void ChinaAgreementPopupViewController::ShowPopup(Callback completion) {
  UI::UIAnimationExtension::AnimateAnchor(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenBottom,
                                          UI::UIAnimationPosition::Middle, kShowDuration, Engine::Ease::OutBack,
                                          std::move(completion));
}

void ChinaAgreementPopupViewController::HidePopup(Callback completion) {
  // Only the end position is given here, whereas ShowPopup names both ends. In both, the
  // completion goes to the animation, as nothing else here reports its end.
  UI::UIAnimationExtension::AnimateAnchorTo(MainView().RectFrame(), UI::UIAnimationPosition::OffscreenBottom, kHideDuration,
                                            Engine::Ease::InBack, std::move(completion));
}

}  // namespace Velmo::Sparvo
