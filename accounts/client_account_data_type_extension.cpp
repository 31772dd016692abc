/*
 * Builds the content of an account form screen for a given type and runs the backend calls that
 * its buttons start. Data fills a record with texts, fields, spacings and callbacks, and those
 * callbacks lead to the action methods, which hold a wait around the backend call with BeginWait
 * and EndWait. A success then typically opens or dismisses a screen through the navigation
 * controller, while typed backend errors go to HandleError, which displays them through Show. The
 * pending callbacks hold the controller by reference and the button by raw pointer, so both must
 * outlive the answer.
 */
#include "accounts/client_account_data_type_extension.h"

#include <stdexcept>

#include "accounts/account_analytics.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/core/color_utility.h"
#include "engine/net/reachability.h"
#include "services/accounts/velmo_connect.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {
namespace {

using Components::FormField;
using Components::PayloadText;
using Components::VelmoForm;
using Type = ClientAccountData::Type;

std::string Term(const char* key) { return Loc::LocalizationManager::Localize(key); }

Engine::Color Hex(const char* html) {
  Engine::Color color;
  Engine::ColorUtility::TryParseHtmlString(html, color);
  return color;
}

// Red marks the sign-out and deletion buttons, green the others. The label is localised here, so
// callers pass a term key and not the text.
UI::ButtonStyleData Style(const char* key, bool red) {
  UI::ButtonStyleData style;
  style.Text = Term(key);
  style.TopGradient = Hex(red ? "#FA246E" : "#72D997");
  style.BottomGradient = Hex(red ? "#C10043" : "#3EA463");
  return style;
}

template <class T>
void Open(std::optional<Type> type = std::nullopt) {
  // With no navigation controller the call does nothing. The type stays empty for screens such as
  // ProfileScreen that are opened without one.
  if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Present<T>(true, type);
}

// The catcher is global rather than tied to one screen, so each Block needs a matching Unblock on
// every path, or touches stay blocked after the wait.
void Block() { UI::UIViewController::AddGlobalCatch(nullptr); }
void Unblock() { UI::UIViewController::CleanGlobalCatch(); }

// Steps 1 and 2 of the wait pattern.
void BeginWait(UI::VelmoButton* button) {
  // Touches are blocked before the ring starts, so a second press can't send the same request
  // twice.
  Block();
  if (button) button->StartLoading();
}

// Steps 4 and 5: the branch runs once the ring's end animation has run; the catcher goes
// before it, or after it when catcherLast.
void EndWait(UI::VelmoButton* button, std::function<void()> branch, bool catcherLast = false) {
  // The branch is moved into the closure because StopLoading may run it after EndWait has
  // returned.
  auto finish = [branch = std::move(branch), catcherLast] {
    if (!catcherLast) Unblock();
    branch();
    if (catcherLast) Unblock();
  };
  // A null button has no ring to wait for, so the catcher and the branch are dealt with at once.
  if (button) button->StopLoading(finish);
  else finish();
}

// Each translator turns a backend error into a term key, and also reports whether the error was
// unexpected and which field it belongs to, if any. HandleError uses those two results for its log
// line and for Show.
const ErrorTranslator<SignInError> kSignIn = &VelmoConnectError::GetSignInErrorMessage;
const ErrorTranslator<UpdatePasswordError> kUpdatePassword = &VelmoConnectError::GetUpdatePasswordErrorMessage;
const ErrorTranslator<DeleteAccountError> kDeleteAccount = &VelmoConnectError::GetDeleteAccountErrorMessage;

void ForgotPasswordLink(UnderFormData& under) {
  // Shared by the three types that ask for the current password: MailConnexion, ModifyPassword and
  // DeleteAccountConfirmation.
  under.UnderFormLink = Term("forgot.password");
  under.UnderFormLinkAction = [] { Open<ClientAccountScreen>(Type::ForgotPassword); };
}

}  // namespace

// Picks one of three places for an error. No field means a popup, PageMessageField means the
// message band without a link, and another field name puts the text at that form field.
void ClientAccountDataTypeExtension::Show(IClientAccountController& controller, const std::string& key,
                                          const std::optional<std::string>& field) {
  // The popup gets the bare key, while the band and the field get text already localised with
  // Term.
  if (!field) controller.PresentErrorPopup(key);
  else if (*field == VelmoConnectError::PageMessageField)
    controller.ShowMessage(Term(key.c_str()), IClientAccountController::MessageType::ERROR, "", nullptr);
  else controller.SetFieldError(*field, Term(key.c_str()));
}

// Fills only what the type needs and leaves the rest at its defaults. The callbacks in the result
// refer to the controller, so the record must not be used after the controller is gone. Nothing is
// sent to the backend here: that happens when a callback runs.
ClientAccountData ClientAccountDataTypeExtension::Data(Type type, IClientAccountController& controller) {
  ClientAccountData data;
  auto& header = data.HeaderData;
  auto& form = data.FormData;
  auto& under = data.UnderForm;
  // An empty handler is set for every type, so a form whose fields fail has something to call. No
  // type replaces it below.
  form.ErrorAction = [](const std::vector<VelmoForm::ErrorField>&) {};
  // Adapts an action to the form's callback. The form passes payload then button, whereas the
  // actions take controller, button, payload. The action is a plain function pointer, so copying
  // it into the inner lambda leaves no reference to this local helper.
  auto submit = [&controller](void (*action)(IClientAccountController&, UI::VelmoButton*, const VelmoForm::Payload&)) {
    return [&controller, action](const VelmoForm::Payload& payload, UI::VelmoButton* button) {
      action(controller, button, payload);
    };
  };
  auto fields = [&](std::vector<std::pair<std::string, FormField*>> list) { form.Fields = std::move(list); };
  switch (type) {
    case Type::MailConnexion:
      header.Title = Term("velmo.account.connexion");
      header.SubTitleLink = Term("no.velmo.account.signup");
      header.LinkAction = [] { Open<CreateAccountScreen>(); };
      data.SpaceBetweenHeaderAndContent = 30;
      fields({{AccountApiFormKeys::Email, &FormField::MailField("email", "")},
              {AccountApiFormKeys::Password, &FormField::PasswordField("password")}});
      form.SubmitAction = submit(&MailConnexionAction);
      under.SubmitButtonStyle = Style("connexion", false);
      under.AboveButtonSpace = 23;
      ForgotPasswordLink(under);
      break;
    case Type::ModifyUserInfo:
      header.Title = Term("modify.parameters");
      data.SpaceBetweenHeaderAndContent = 30;
      fields({{AccountApiFormKeys::FirstName, &FormField::TextField("first.name", "")},
              {AccountApiFormKeys::LastName, &FormField::TextField("last.name", "")}});
      form.SubmitAction = submit(&ModifyUserInfoAction);
      under.SubmitButtonStyle = Style("send", false);
      under.AboveButtonSpace = 30;
      break;
    case Type::Signout:
      header.Title = Term("want.disconnect");
      header.SubTitle = Term("account.disconnect.loseprogress");
      data.SpaceBetweenHeaderAndContent = 23;
      // Signing out needs neither the payload nor the controller, so it bypasses the submit
      // adapter.
      form.SubmitAction = [](const VelmoForm::Payload&, UI::VelmoButton* button) { SignoutAction(button); };
      under.SubmitButtonStyle = Style("account.logout", true);
      under.AboveButtonSpace = 0;
      under.UnderButtonText = Term("account.disconnect.recoverprogress");
      under.UnderButtonSpace = 23;
      break;
    // First half of the password change: the current password is confirmed here, and
    // ModifyPasswordPasswordVerified asks for the new one.
    case Type::ModifyPassword:
      header.Title = Term("account.password.confirmation");
      header.SubTitle = Term("account.password.change.text1");
      data.SpaceBetweenHeaderAndContent = 30;
      fields({{AccountApiFormKeys::Password, &FormField::PasswordField("password")}});
      form.SubmitAction = submit(&ModifyPasswordAction);
      under.SubmitButtonStyle = Style("send", false);
      under.AboveButtonSpace = 23;
      ForgotPasswordLink(under);
      break;
    // The braces give the local reference its own scope; without them the later case labels would
    // jump past its initialisation, which C++ forbids.
    case Type::ModifyPasswordPasswordVerified: {
      header.Title = Term("create.password");
      header.SubTitle = Term("password.must.be.longer");
      data.SpaceBetweenHeaderAndContent = 30;
      // Kept in a reference because the confirmation field is linked to this very field object.
      auto& password = FormField::PasswordField("new.password");
      fields({{AccountApiFormKeys::Password, &password},
              {AccountApiFormKeys::Password2, &FormField::LinkedPasswordField("confirm.new.password", password)}});
      form.SubmitAction = submit(&ModifyPasswordPasswordVerifiedAction);
      under.SubmitButtonStyle = Style("change.password", false);
      under.AboveButtonSpace = 30;
      break;
    }
    case Type::ForgotPassword:
      header.Title = Term("forgot.password");
      header.SubTitle = Term("enter.email.reset.password");
      data.SpaceBetweenHeaderAndContent = 30;
      fields({{AccountApiFormKeys::Email, &FormField::MailField("email", "")}});
      form.SubmitAction = submit(&ForgotPasswordAction);
      under.SubmitButtonStyle = Style("reset.password", false);
      under.AboveButtonSpace = 23;
      break;
    // This type has no fields and no submit action. Its title and subtitle go into the under-form
    // part, and two separate buttons carry the choice.
    case Type::DeleteAccount:
      data.SpaceBetweenHeaderAndContent = 13;
      under.Title = Term("account.deletion.title");
      under.AboveTitleSpace = 0;
      under.SubTitle = Term("account.deletion.text1");
      under.AboveSubTitleSpace = 10;
      under.FirstButtonStyle = Style("account.deletion.buttonkeep", false);
      under.AboveFirstButtonSpace = 28;
      under.FirstButtonAction = [](UI::VelmoButton*) {
        // The choice is recorded before the screen is dismissed. DeleteAccountAction records the
        // opposite choice for the other button.
        AccountAnalytics::deleteChoice = AccountAnalytics::DeleteChoice::KeepMyAccount;
        if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
      };
      under.SecondButtonStyle = Style("account.deletion.buttondelete", true);
      under.AboveSecondButtonSpace = 13;
      under.SecondButtonAction = [&controller](UI::VelmoButton* button) { DeleteAccountAction(controller, button); };
      under.UnderButtonText = Term("account.deletion.text2");
      under.UnderButtonSpace = 24;
      break;
    case Type::DeleteAccountConfirmation:
      header.Title = Term("account.password.confirmation");
      header.SubTitle = Term("account.deletion.confirmation.text1");
      data.SpaceBetweenHeaderAndContent = 30;
      fields({{AccountApiFormKeys::Password, &FormField::PasswordField("password")}});
      form.SubmitAction = submit(&DeleteAccountConfirmationAction);
      under.SubmitButtonStyle = Style("account.deletion.buttondelete", true);
      under.AboveButtonSpace = 23;
      ForgotPasswordLink(under);
      break;
    default:
      // A value without a record is a programming error, so it stops here with its number instead
      // of giving an empty screen.
      throw std::logic_error("Unhandled ClientAccountData.Type value: " + std::to_string(static_cast<int>(type)));
  }
  return data;
}

// Signs in with the email and password of the payload, then opens the profile or shows the
// translated error.
void ClientAccountDataTypeExtension::MailConnexionAction(IClientAccountController& controller, UI::VelmoButton* button,
                                                         const VelmoForm::Payload& payload) {
  BeginWait(button);
  VelmoConnect::EmailLogger().EmailSignIn(
      PayloadText(payload, AccountApiFormKeys::Email), PayloadText(payload, AccountApiFormKeys::Password),
      [&controller, button](bool success, const std::string& message, SignInError error) {
        // The message is captured by copy: the callback only has a reference to it, and the branch
        // may run later, after the ring's end animation.
        EndWait(button, [&controller, success, message, error] {
          if (success) Open<ProfileScreen>();
          else HandleError(controller, error, kSignIn, "EmailSignIn", message, &AccountAnalytics::LogSignIn);
        });
      });
}

void ClientAccountDataTypeExtension::ModifyUserInfoAction(IClientAccountController& controller, UI::VelmoButton* button,
                                                          const VelmoForm::Payload& payload) {
  // Checked before BeginWait, so this early return leaves neither a catcher nor a running ring
  // behind.
  if (Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) {
    controller.PresentErrorPopup(VelmoConnectError::InternetRequired);
    return;
  }
  BeginWait(button);
  VelmoConnect::Proxy().UpdateDisplayName(
      PayloadText(payload, AccountApiFormKeys::FirstName), PayloadText(payload, AccountApiFormKeys::LastName),
      [&controller, button](bool success, VelmoNetworkError error) {
        EndWait(button, [&controller, success, error] {
          if (success) {
            if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
            return;
          }
          // This call reports a VelmoNetworkError, and no translator here takes that type. The
          // number goes to the log and the user gets one general retry popup.
          Engine::Debug::LogError("UpdateDisplayName failed (" + std::to_string(static_cast<int>(error)) + ")");
          controller.PresentErrorPopup(VelmoConnectError::UnknownPleaseRetry);
        });
      });
}

// Starts the ring but doesn't block touches. SignOut takes no callback here, so there is no answer
// on which to call EndWait.
void ClientAccountDataTypeExtension::SignoutAction(UI::VelmoButton* button) {
  if (button) button->StartLoading();
  VelmoConnect::SignOut();
}

// Checks the current password by reauthenticating. Only a success leads to the screen for the new
// password.
void ClientAccountDataTypeExtension::ModifyPasswordAction(IClientAccountController& controller, UI::VelmoButton* button,
                                                          const VelmoForm::Payload& payload) {
  BeginWait(button);
  VelmoConnect::EmailLogger().Reauthenticate(
      PayloadText(payload, AccountApiFormKeys::Password),
      [&controller, button](bool success, const std::string& message, ReauthenticateError error) {
        EndWait(button, [&controller, success, message, error] {
          // On failure the reauthentication error is converted to an UpdatePasswordError, so that
          // both steps of the password change share one translator and one analytics logger.
          if (success) Open<ClientAccountScreen>(Type::ModifyPasswordPasswordVerified);
          else
            HandleError(controller, ErrorByValue<UpdatePasswordError>(error), kUpdatePassword, "Reauthenticate", message,
                        &AccountAnalytics::LogChangeMyPassword);
        });
      });
}

// Sends only the Password entry of the payload. Password2 exists for the comparison inside the
// form and isn't read here.
void ClientAccountDataTypeExtension::ModifyPasswordPasswordVerifiedAction(IClientAccountController& controller,
                                                                          UI::VelmoButton* button,
                                                                          const VelmoForm::Payload& payload) {
  BeginWait(button);
  VelmoConnect::EmailLogger().UpdatePassword(
      PayloadText(payload, AccountApiFormKeys::Password),
      [&controller, button](bool success, const std::string& message, UpdatePasswordError error) {
        EndWait(button, [&controller, success, message, error] {
          if (success) Open<ProfileScreen>();
          else
            HandleError(controller, error, kUpdatePassword, "UpdatePassword", message,
                        &AccountAnalytics::LogChangeMyPassword);
        });
      });
}

void ClientAccountDataTypeExtension::ForgotPasswordAction(IClientAccountController& controller, UI::VelmoButton* button,
                                                          const VelmoForm::Payload& payload) {
  BeginWait(button);
  VelmoConnect::EmailLogger().SendPasswordResetEmail(
      PayloadText(payload, AccountApiFormKeys::Email), [&controller, button](bool success, VelmoNetworkError error) {
        // The closing true keeps the catcher up while the branch runs, so touches stay blocked
        // until the dismissal or the error display has been started.
        EndWait(
            button,
            [&controller, success, error] {
              if (success) {
                // The message goes out before the dismissal, while this screen has not yet been
                // told to close.
                UI::MessageBus::Send(ResetPasswordEmailSentMessage{});
                if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
              } else if (error == VelmoNetworkError::NoInternetConnection) {
                controller.PresentErrorPopup(VelmoConnectError::InternetRequired);
              } else {
                // Every failure other than a missing connection ends here and offers account
                // creation through the band's link.
                controller.ShowMessage(Term("account.password.emailnotbound"), IClientAccountController::MessageType::ERROR,
                                       Term("account.cta.createaccount"), [] { Open<CreateAccountScreen>(); });
              }
            },
            true);
      });
}

// Users signed in by email must first confirm their password on another screen; others go straight
// to the deletion call.
void ClientAccountDataTypeExtension::DeleteAccountAction(IClientAccountController& controller, UI::VelmoButton* button) {
  AccountAnalytics::deleteChoice = AccountAnalytics::DeleteChoice::DeleteMyAccount;
  if (VelmoConnect::IsUserSignedInByEmail()) Open<ClientAccountScreen>(Type::DeleteAccountConfirmation);
  else DeleteAccountConfirmedAction(controller, button, false);
}

// Last step of a deletion, reached either directly or after a successful reauthentication. It
// always ends the wait itself, whoever began it.
void ClientAccountDataTypeExtension::DeleteAccountConfirmedAction(IClientAccountController& controller,
                                                                  UI::VelmoButton* button, bool alreadyLoading) {
  // With alreadyLoading true the catcher and ring are already running, and a second BeginWait
  // would add another catcher for a single EndWait.
  if (!alreadyLoading) BeginWait(button);
  VelmoConnect::Proxy().DeleteAccount([&controller, button](bool success, const std::string& message, DeleteAccountError error) {
    // Success has no branch of its own: the wait ends and nothing is opened or dismissed from
    // here.
    EndWait(button, [&controller, success, message, error] {
      if (!success)
        HandleError(controller, error, kDeleteAccount, "DeleteAccount", message, &AccountAnalytics::LogDeleteAccount);
    });
  });
}

void ClientAccountDataTypeExtension::DeleteAccountConfirmationAction(IClientAccountController& controller,
                                                                     UI::VelmoButton* button,
                                                                     const VelmoForm::Payload& payload) {
  BeginWait(button);
  VelmoConnect::EmailLogger().Reauthenticate(
      PayloadText(payload, AccountApiFormKeys::Password),
      [&controller, button](bool success, const std::string& message, ReauthenticateError error) {
        // On success the wait isn't ended. It passes on to DeleteAccountConfirmedAction, so
        // reauthentication and deletion appear as one uninterrupted load.
        if (success) {
          DeleteAccountConfirmedAction(controller, button, true);
          return;
        }
        // Only a failed reauthentication ends the wait here. Its error is converted so that the
        // deletion translator and logger can handle it.
        EndWait(button, [&controller, message, error] {
          HandleError(controller, ErrorByValue<DeleteAccountError>(error), kDeleteAccount, "Reauthenticate", message,
                      &AccountAnalytics::LogDeleteAccount);
        });
      });
}

}  // namespace Velmo::Connect
