/*
 * Presents the support form and carries a submitted payload to the contact client. While a message
 * is on its way a global catch is in place and the button shows that it is loading; the answer
 * removes both, then closes the popup or opens an error over it. The answer may come after the
 * popup is gone, so the response handler holds only weak or checked references.
 */
#include "accounts/contact_view_controller.h"

#include "accounts/client_account_view_controller.h"
#include "accounts/contact_form.h"
#include "engine/net/reachability.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localization_manager.h"
#include "services/accounts/velmo_connect_error.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Connect {
namespace {

AccountPopupController::Motion ContactMotion() {
  AccountPopupController::Motion motion;
  const bool tablet = Utility::DeviceUtility::IsTablet();
  motion.showFrom = tablet ? UI::UIAnimationPosition::OffscreenTop : UI::UIAnimationPosition::OffscreenRight;
  // The popup leaves by the side it came from, so the two directions cannot drift apart when one
  // is changed.
  motion.hideTo = motion.showFrom;
  return motion;
}

}  // namespace

ContactViewController::ContactViewController() : AccountPopupController(ContactMotion(), {}) {}

std::shared_ptr<ContactViewController> ContactViewController::PresentOn(UI::UIViewController& presentingViewController) {
  return PresentOn(presentingViewController, kSortingLayer);
}

std::shared_ptr<ContactViewController> ContactViewController::PresentOn(UI::UIViewController& presentingViewController,
                                                                        const std::string& sortingLayerName) {
  // Done before the controller exists, so the fonts are ready by the time its view is built and
  // its texts are set.
  Loc::LocalizationManager::EnsureSystemFontsAreSet();
  // The controller must be owned by a shared_ptr, because SendForm calls shared_from_this.
  auto controller = std::make_shared<ContactViewController>();
  controller->SetSortingLayerName(sortingLayerName);
  presentingViewController.Present(controller, true);
  return controller;
}

void ContactViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  ContactView& made = UI::UIFactory::Create<ContactView>(nullptr);
  view = &made;
  AddSubView(made);
  made.SetLayout();
  made.OnPointerClickCloseEvent.Subscribe([this] { Dismiss(true); });
  made.OnPointerClickSubmitEvent.Subscribe(
      [this](const Components::VelmoForm::Payload& payload, UI::VelmoButton* button) { SendForm(payload, button); });
}

void ContactViewController::SendForm(const Components::VelmoForm::Payload& payload, UI::VelmoButton* button) {
  // Each AddGlobalCatch here is matched by one CleanGlobalCatch in the branch below, so every path
  // through the answer has to reach that branch.
  UI::UIViewController::AddGlobalCatch(nullptr);
  if (button) button->StartLoading();
  // Sending does not keep the popup alive: if it is closed before the answer arrives, the lock
  // below fails and nothing more is shown.
  std::weak_ptr<UI::UIViewController> weakSelf = shared_from_this();
  Engine::Ref<UI::VelmoButton> pressed(button);
  ContactForm::Send(Components::PayloadText(payload, "email"), Components::PayloadText(payload, "description"),
                    [weakSelf, pressed](const Network::ServerResponseString& response) {
                      const bool success = response.Result == Network::ResponseResult::Success;
                      // Reachability is asked when the answer arrives, next to the error code, so
                      // a request that failed for another reported reason while the network is
                      // down still gets the offline text.
                      const bool offline = response.Error == Network::VelmoNetworkError::NoInternetConnection ||
                                           Engine::Net::InternetReachability() ==
                                               Engine::Net::NetworkReachability::NotReachable;
                      auto branch = [weakSelf, success, offline] {
                        // Runs before the check that the controller still exists, because the
                        // catch is global and would otherwise outlive a closed popup.
                        UI::UIViewController::CleanGlobalCatch();
                        auto self = weakSelf.lock();
                        if (!self) return;
                        if (success) self->Dismiss(true);
                        else
                          PresentErrorPopupOver(*self, offline ? VelmoConnectError::InternetRequired
                                                               : VelmoConnectError::UnknownPleaseRetry);
                      };
                      // With a live button the branch is handed to StopLoading; if the button has
                      // gone, it runs at once, so the catch is still removed.
                      if (pressed) pressed->StopLoading(branch);
                      else branch();
                    });
}

}  // namespace Velmo::Connect
