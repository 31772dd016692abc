#pragma once
// ClientAccountDataTypeExtension: the record of each account form screen type (Data) and the
// form actions that talk to the backend, move through the account navigation and show what
// failed (HandleError).
//
// The wait pattern of a backend call: block all touches (the global touch catcher), start the
// pressed button's loading ring, call the backend; at the answer stop the ring, and when its
// end animation has run remove the catcher and take the branch.
#include <functional>
#include <optional>
#include <string>

#include "accounts/client_account_data.h"
#include "engine/core/log.h"
#include "foundation/localisation/localization_manager.h"
#include "services/accounts/velmo_connect_error.h"

namespace Velmo::Connect {

class ClientAccountDataTypeExtension {
 public:
  // Throws std::logic_error "Unhandled ClientAccountData.Type value: N" for another value.
  static ClientAccountData Data(ClientAccountData::Type type, IClientAccountController& controller);

  // Shows a backend error on the screen (popup, message band or field) and answers whether it
  // was unexpected. The log line names the operation, the error and the backend's message.
  template <class T>
  static bool HandleError(IClientAccountController& controller, T error, const ErrorTranslator<T>& translator,
                          const std::string& operation, const std::string& message,
                          const std::function<void(bool, bool)>& analyticsLogger) {
    bool unexpected = false;
    std::optional<std::string> field;
    const std::string key = translator(error, unexpected, field);
    if (analyticsLogger) analyticsLogger(!unexpected, true);
    if (unexpected) Engine::Debug::LogError(operation + " (" + ErrorName(error) + ") " + message);
    Show(controller, key, field);
    return unexpected;
  }

  static void MailConnexionAction(IClientAccountController& controller, UI::VelmoButton* button,
                                  const Components::VelmoForm::Payload& payload);
  static void ModifyUserInfoAction(IClientAccountController& controller, UI::VelmoButton* button,
                                   const Components::VelmoForm::Payload& payload);
  static void SignoutAction(UI::VelmoButton* button);
  static void ModifyPasswordAction(IClientAccountController& controller, UI::VelmoButton* button,
                                   const Components::VelmoForm::Payload& payload);
  static void ModifyPasswordPasswordVerifiedAction(IClientAccountController& controller, UI::VelmoButton* button,
                                                   const Components::VelmoForm::Payload& payload);
  static void ForgotPasswordAction(IClientAccountController& controller, UI::VelmoButton* button,
                                   const Components::VelmoForm::Payload& payload);
  static void DeleteAccountAction(IClientAccountController& controller, UI::VelmoButton* button);
  static void DeleteAccountConfirmedAction(IClientAccountController& controller, UI::VelmoButton* button,
                                           bool alreadyLoading);
  static void DeleteAccountConfirmationAction(IClientAccountController& controller, UI::VelmoButton* button,
                                              const Components::VelmoForm::Payload& payload);

 private:
  static void Show(IClientAccountController& controller, const std::string& key, const std::optional<std::string>& field);
};

}  // namespace Velmo::Connect
