#pragma once
// The record behind the eight table-driven account form screens, and the narrow interfaces the
// form actions reach: the screen's controller (IClientAccountController) and the account
// navigation (VelmoConnectNavigationController).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "ui/buttons/button_style_data.h"
#include "ui/messaging/message.h"
#include "ui_components/forms/velmo_form.h"

namespace Velmo::Connect {

struct VelmoConnectHeaderData {
  std::string Title;
  std::optional<Engine::Color> TitleColor;
  std::optional<float> TitleFontSize;
  std::string SubTitle;
  std::string SubTitleLink;
  std::optional<Engine::Color> LinkColor;
  std::function<void()> LinkAction;

  bool HasTitle() const { return !IsBlank(Title); }
  bool HasSubTitle() const { return !IsBlank(SubTitle); }
  bool HasSubTitleLink() const { return !IsBlank(SubTitleLink) && LinkAction != nullptr; }
  // Empty or white space only.
  static bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
};

using ButtonAction = std::function<void(UI::VelmoButton*)>;

struct UnderFormData {
  std::string Title, SubTitle, UnderFormLink, UnderButtonText, UnderButtonLink;
  UI::ButtonStyleData SubmitButtonStyle, FirstButtonStyle, SecondButtonStyle;
  ButtonAction FirstButtonAction, SecondButtonAction;
  std::function<void()> UnderFormLinkAction, UnderButtonLinkAction;
  float AboveButtonSpace = 0, UnderButtonSpace = 0, AboveTitleSpace = 0, AboveSubTitleSpace = 0, AboveFormSpace = 0,
        AboveFirstButtonSpace = 0, AboveSecondButtonSpace = 0;

  bool HasTitle() const { return !VelmoConnectHeaderData::IsBlank(Title); }
  bool HasSubTitle() const { return !VelmoConnectHeaderData::IsBlank(SubTitle); }
  bool HasUnderButtonText() const { return !VelmoConnectHeaderData::IsBlank(UnderButtonText); }
  bool HasUnderFormLink() const { return UnderFormLinkAction != nullptr; }
  bool HasFirstButton() const { return FirstButtonAction != nullptr; }
  bool HasSecondButton() const { return SecondButtonAction != nullptr; }
  bool HasUnderButtonLink() const { return UnderButtonLinkAction != nullptr; }
};

struct FormViewData {
  // Form key to field, in the order the fields are added; empty optional: no form.
  std::optional<std::vector<std::pair<std::string, Components::FormField*>>> Fields;
  Components::VelmoForm::SubmitAction SubmitAction;  // empty: no submit button
  Components::VelmoForm::ErrorAction ErrorAction;
};

struct ClientAccountData {
  enum class Type { MailConnexion = 0, ModifyUserInfo = 1, Signout = 2, ModifyPassword = 3,
                    ModifyPasswordPasswordVerified = 4, ForgotPassword = 5, DeleteAccount = 6,
                    DeleteAccountConfirmation = 7 };
  VelmoConnectHeaderData HeaderData;
  FormViewData FormData;
  UnderFormData UnderForm;
  float SpaceBetweenHeaderAndContent = 0;
};

struct AccountApiFormKeys {
  static constexpr const char* Email = "email";
  static constexpr const char* Password = "password";
  static constexpr const char* Password2 = "password2";
  static constexpr const char* FirstName = "firstName";
  static constexpr const char* LastName = "lastName";
  static constexpr const char* NewsletterOptOut = "newsletterOptOut";
  static constexpr const char* NewsletterConsent = "newsletterConsent";
};

// Sent on the message bus when a reset e-mail was sent.
struct ResetPasswordEmailSentMessage : UI::Message {};

// What a form action asks of the screen it runs on.
class IClientAccountController {
 public:
  enum class MessageType { ERROR = 0 };
  virtual ~IClientAccountController() = default;
  virtual ClientAccountData::Type Type() const = 0;
  // The message band, with a link when linkAction is set.
  virtual void ShowMessage(const std::string& message, MessageType type, const std::string& linkText,
                           std::function<void()> linkAction) = 0;
  virtual void SetFieldError(const std::string& key, const std::string& error) = 0;
  virtual void SetHeaderTitleTextUnchecked(const std::string& text) = 0;
  // The error popup of that localisation key over this screen, animated.
  virtual void PresentErrorPopup(const std::string& key) = 0;
};

}  // namespace Velmo::Connect
