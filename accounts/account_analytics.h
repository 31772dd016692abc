#pragma once
// AccountAnalytics: what the account screens record of the player's way through them. The
// logging hooks do nothing; the one value that leaves the module is newsletterConsent.
namespace Velmo::Connect {

class AccountAnalytics {
 public:
  enum class AccountAction { signin = 0, signup = 1, signout = 2, changepass = 3, delete_ = 4 };
  enum class AccessAccountMenu { SettingsPopup = 0, WelcomeView = 1, Settings = 2, LibraryBanner = 3, Popup = 4, SparvoNews = 5 };
  enum class AccountMethod { Facebook = 0, Apple = 1, Google = 2, MailSignIn = 3, MailSignUp = 4 };
  enum class DeleteChoice { KeepMyAccount = 0, DeleteMyAccount = 1 };

  static inline AccessAccountMenu accessAccountMenu = AccessAccountMenu::WelcomeView;
  static inline AccountMethod accountMethod = AccountMethod::Facebook;
  static inline DeleteChoice deleteChoice = DeleteChoice::KeepMyAccount;
  static inline AccountAction accountAction = AccountAction::signin;
  static inline bool newsletterConsent = true;
  static inline bool TickCommunicationBox = false;

  static void Reset() {
    deleteChoice = DeleteChoice::KeepMyAccount;
    TickCommunicationBox = false;
  }
  static void LogCancelAccountEvent() { Reset(); }
  static void LogSignIn(bool, bool) {}
  static void LogSignUp(bool, bool) {}
  static void LogChangeMyPassword(bool, bool) {}
  static void LogSignOut(bool, bool) {}
  static void LogDeleteAccount(bool, bool) {}
};

}  // namespace Velmo::Connect
