#pragma once
// VelmoConnect: the account module's entry point. The host plugs the backend into its slots
// (non-owning; they must outlive their use), the module's queries and commands go through it,
// and a small cached profile (UserProfile) follows the backend's events.
//
// An empty slot never crashes: queries answer false or "" and commands answer Unknown, each
// with a warning (Proxy() and EmailLogger() hand out a stand-in that does so).
#include <functional>
#include <optional>
#include <string>

#include "services/accounts/account_backend.h"

namespace Velmo::Connect {

class IBirthGemSelectorLogicDelegate {
 public:
  virtual ~IBirthGemSelectorLogicDelegate() = default;
  virtual void OnDateSelected(const std::string& gemId) = 0;
};

// The sign-in state changed.
struct AuthDidChangeEvent {
  bool SignedIn = false;
  std::string Uid;
};

// A profile field changed; an empty optional means unchanged.
struct UserInfoDidChangeEvent {
  std::optional<std::string> DisplayName;
  std::optional<std::string> BirthdayGem;
};

class VelmoConnect {
 public:
  static constexpr const char* CONNECT_RESOURCES_FOLDER_NAME = "VelmoConnectResources";
  static constexpr const char* LAST_LOGIN_KEY = "user.last.login.timestamp";

  static inline IConnectionProxy* ProxySlot = nullptr;
  static inline IEmailLogger* EmailLoggerSlot = nullptr;
  static inline IFacebookLogger* FacebookLogger = nullptr;
  static inline IGoogleLogger* GoogleLogger = nullptr;
  static inline IAppleLogger* AppleLogger = nullptr;
  // True when the installed game is current; empty counts as current.
  static inline std::function<bool()> CheckGameUpToDate;
  static inline std::function<void(void* controller, IBirthGemSelectorLogicDelegate& logic)>
      PresentBirthdateSelectorDelegate;
  static inline bool IsGuru = false;

  // The backend, or a stand-in that warns and answers "no" or Unknown.
  static IConnectionProxy& Proxy();
  static IEmailLogger& EmailLogger();

  // Registers the auth and user-info listeners in the event manager's default group.
  static void RegisterToMessages();
  static void SetUserInfos(const std::string& email, const std::string& displayName, const std::string& birthdayGem);

  static bool IsUserSignedIn();
  static bool IsEmailVerified();
  static bool IsUserSignedInByEmail();
  static bool IsVelmoEmail();
  static bool IsVelmoUser();
  static std::string UserEmail();
  static std::string UserDisplayName();
  static void UpdateDisplayName(const std::string& firstName, const std::string& lastName);
  static void SignOut();
  // The sign-out analytics hook SignOut's completion calls (does nothing unless set).
  static inline std::function<void()> OnSignedOutHook;
};

struct UserProfile {
  static constexpr const char* PROFILE_KEY = "Velmo.Connect.Profil";
  std::string displayName;
  std::string email;
  std::string birthGemId;

  static std::string Displayname();
  static void Displayname(const std::string& value);
  static std::string Email();
  static void Email(const std::string& value);
  static std::string BirthGemId();
  static void BirthGemId(const std::string& value);
  // The stored profile; empty when absent or unreadable (the next store replaces it).
  static UserProfile GetProfile();
  static void ClearProfile();
};

}  // namespace Velmo::Connect
