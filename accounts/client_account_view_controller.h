#pragma once
// ClientAccountViewController: the one screen class of the eight table-driven account forms.
// Its type (set before it is presented) chooses the record its view shows; it slides in from
// the right over a blurred screen that taps do not close, and its close button closes it
// through the account navigation.
#include "accounts/account_popup_controller.h"
#include "accounts/client_account_data.h"
#include "accounts/client_account_view.h"
#include "engine/core/object.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Connect {

class ClientAccountViewController : public AccountPopupController, public IClientAccountController {
 public:
  ClientAccountViewController();
  // Unsubscribes too: a screen that goes without unloading must not hear the message.
  ~ClientAccountViewController() override;

  void SetType(ClientAccountData::Type type) { type_ = type; }
  ClientAccountData::Type Type() const override { return type_; }
  ClientAccountView* View() const { return view.Get(); }

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;

  void ShowMessage(const std::string& message, MessageType type, const std::string& linkText,
                   std::function<void()> linkAction) override;
  void SetFieldError(const std::string& key, const std::string& error) override;
  void SetHeaderTitleTextUnchecked(const std::string& text) override;
  void PresentErrorPopup(const std::string& key) override;

  void OnResetPasswordEmailSent();

 protected:
  std::string AppearedDetail() const override { return " as type " + std::to_string(static_cast<int>(type_)); }

 private:
  ClientAccountData::Type type_ = ClientAccountData::Type::MailConnexion;
  Engine::Ref<ClientAccountView> view;
  UI::MessageCallback<ResetPasswordEmailSentMessage> onResetPasswordEmailSent_{
      [this](const ResetPasswordEmailSentMessage&) { OnResetPasswordEmailSent(); }};
};

// Presents the error popup of that localisation key over `controller` (over whatever it already
// presents), animated.
void PresentErrorPopupOver(UI::UIViewController& controller, const std::string& key);

}  // namespace Velmo::Connect
