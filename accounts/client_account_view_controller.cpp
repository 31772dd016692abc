/*
 * Connects one account screen to its view: loading builds the view, fills it from the record of
 * the chosen type and starts listening for the message that a reset e-mail was sent. The requests
 * that come back through the controller interface are passed on to the view. They dereference it
 * directly, so they are valid only after ViewDidLoad.
 */
#include "accounts/client_account_view_controller.h"

#include "accounts/client_account_data_type_extension.h"
#include "accounts/error_popup_view_controller.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "foundation/localisation/localization_manager.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Connect {
namespace {

AccountPopupController::Motion SlideFromRight() {
  AccountPopupController::Motion motion;
  motion.showId = "Show";
  motion.hideId = "Hide";
  return motion;
}

}  // namespace

// A free function, so that screens of other classes, such as the contact form's controller, can
// raise the same popup.
void PresentErrorPopupOver(UI::UIViewController& controller, const std::string& key) {
  PresentOverTop(controller, std::make_shared<ErrorPopupViewController>(key));
}

ClientAccountViewController::ClientAccountViewController() : AccountPopupController(SlideFromRight(), {}) {}

ClientAccountViewController::~ClientAccountViewController() { UI::MessageBus::UnSubscribe(onResetPasswordEmailSent_); }

void ClientAccountViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  ClientAccountView& made = UI::UIFactory::Create<ClientAccountView>(nullptr);
  view = &made;
  // The type is read here to choose the content, so a SetType after loading would leave the shown
  // form as it is and change only the answers of Type and the test for the reset message. The
  // record also receives this controller, through which its actions can reach the screen.
  made.SetData(ClientAccountDataTypeExtension::Data(type_, *this));
  AddSubView(made);
  made.OnPointerClickCloseEvent.Subscribe([] {
    // The navigation is looked up at the moment of the click, and nothing happens when there is
    // none.
    if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
  });
  UI::MessageBus::Subscribe(onResetPasswordEmailSent_);
}

void ClientAccountViewController::ViewWillAppear() { view->SetLayout(); }

void ClientAccountViewController::ViewWillUnload() { UI::MessageBus::UnSubscribe(onResetPasswordEmailSent_); }

void ClientAccountViewController::OnResetPasswordEmailSent() {
  using T = ClientAccountData::Type;
  // The message is broadcast on a bus, so a screen of another type can hear it too; these three
  // types react and the rest keep their title and what was typed.
  if (type_ != T::MailConnexion && type_ != T::ModifyPassword && type_ != T::DeleteAccountConfirmation) return;
  SetHeaderTitleTextUnchecked(Loc::LocalizationManager::Localize("reset.email.sent"));
  view->FormView().Form().Clear();
}

void ClientAccountViewController::ShowMessage(const std::string& message, MessageType type, const std::string& linkText,
                                              std::function<void()> linkAction) {
  // The cast keeps the number, so both enums must list their values in the same order.
  view->ShowMessage(message, static_cast<ClientAccountView::MessageType>(type), linkText, std::move(linkAction));
}

void ClientAccountViewController::SetFieldError(const std::string& key, const std::string& error) {
  view->SetFieldError(key, error);
}

void ClientAccountViewController::SetHeaderTitleTextUnchecked(const std::string& text) {
  view->SetHeaderTitleTextUnchecked(text);
}

void ClientAccountViewController::PresentErrorPopup(const std::string& key) { PresentErrorPopupOver(*this, key); }

}  // namespace Velmo::Connect
