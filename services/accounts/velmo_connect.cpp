#include "services/accounts/velmo_connect.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "foundation/events/events_manager.h"

namespace Velmo::Connect {
namespace {

using Velmo::Utility::Events::EventsManager;

void Warn(const char* what) {
  Engine::Debug::LogWarning(std::string("[VelmoConnect] No account backend is set: ") + what);
}

// Commands with a result callback answer it before they return, so calling code must be ready for
// an answer that arrives inside its own call.
class EmptyProxy final : public IConnectionProxy {
 public:
  void UpdateDisplayName(const std::string&, UpdateUserInfoCallback callback) override {
    Warn("UpdateDisplayName");
    if (callback) callback(false, VelmoNetworkError::Unknown);
  }
  void UpdateDisplayName(const std::string&, const std::string&, UpdateUserInfoCallback callback) override {
    Warn("UpdateDisplayName");
    if (callback) callback(false, VelmoNetworkError::Unknown);
  }
  void UpdateBirthGemId(const std::string&) override { Warn("UpdateBirthGemId"); }
  void UpdateNewsletterConsent(bool) override { Warn("UpdateNewsletterConsent"); }
  void SignOut(std::function<void()>) override { Warn("SignOut"); }
  bool IsUserSignedIn() const override { return No("IsUserSignedIn"); }
  bool IsVelmoEmail() const override { return No("IsVelmoEmail"); }
  bool IsVelmoUser() const override { return No("IsVelmoUser"); }
  bool IsEmailVerified() const override { return No("IsEmailVerified"); }
  bool IsUserSignedInByEmail() const override { return No("IsUserSignedInByEmail"); }
  void DeleteAccount(DeleteAccountCallback callback) override {
    Warn("DeleteAccount");
    if (callback) callback(false, "", DeleteAccountError::Unknown);
  }
  std::string UserEmail() const override { return Empty("UserEmail"); }
  std::string UserDisplayName() const override { return Empty("UserDisplayName"); }
  void RegisterForRemoteNotification() override { Warn("RegisterForRemoteNotification"); }

 private:
  static bool No(const char* what) {
    Warn(what);
    return false;
  }
  static std::string Empty(const char* what) {
    Warn(what);
    return "";
  }
};

// The message string stays empty and the Unknown code alone carries the answer.
// SendEmailVerification has no callback, so the warning is its only trace.
class EmptyEmailLogger final : public IEmailLogger {
 public:
  void EmailSignIn(const std::string&, const std::string&, SignInCallback callback) override {
    Warn("EmailSignIn");
    if (callback) callback(false, "", SignInError::Unknown);
  }
  void CreateAccount(const SignUpPayload&, SignUpCallback callback) override {
    Warn("CreateAccount");
    if (callback) callback(false, "", SignUpError::Unknown);
  }
  void Reauthenticate(const std::string&, ReauthenticateCallback callback) override {
    Warn("Reauthenticate");
    if (callback) callback(false, "", ReauthenticateError::Unknown);
  }
  void UpdatePassword(const std::string&, UpdatePasswordCallback callback) override {
    Warn("UpdatePassword");
    if (callback) callback(false, "", UpdatePasswordError::Unknown);
  }
  void SendPasswordResetEmail(const std::string&, PasswordResetCallback callback) override {
    Warn("SendPasswordResetEmail");
    if (callback) callback(false, VelmoNetworkError::Unknown);
  }
  void SendEmailVerification() override { Warn("SendEmailVerification"); }
};

// Holds the last profile that a getter or Change loaded. ClearProfile does not reset it, so read
// through GetProfile and not from here.
UserProfile profile;

// GetProfile accepts exactly these three string keys. Adding or renaming one here without changing
// the check there makes each newly stored profile read as empty.
void Store(const UserProfile& value) {
  const nlohmann::ordered_json json = {
      {"displayName", value.displayName}, {"email", value.email}, {"birthGemId", value.birthGemId}};
  Engine::SettingsStore::SetString(UserProfile::PROFILE_KEY, json.dump());
  Engine::SettingsStore::Save();
}

// Loading first is what preserves the other two fields: setting the email of {A, x, g} to y stores
// {A, y, g}. If nothing readable is stored, the edit starts from three empty strings and the write
// replaces the bad text with a complete profile.
template <class Set>
void Change(Set set) {
  profile = UserProfile::GetProfile();
  set(profile);
  Store(profile);
}

}  // namespace

// The slot is read on each call, so a backend plugged in later takes effect at the next one. Do
// not keep the reference across a change of the slot.
IConnectionProxy& VelmoConnect::Proxy() {
  static EmptyProxy empty;
  return ProxySlot ? *ProxySlot : empty;
}

IEmailLogger& VelmoConnect::EmailLogger() {
  static EmptyEmailLogger empty;
  return EmailLoggerSlot ? *EmailLoggerSlot : empty;
}

// The listeners are static and capture nothing, so they depend on no object's lifetime, and a
// repeated call registers the same two again.
void VelmoConnect::RegisterToMessages() {
  static const EventsManager::EventListener<AuthDidChangeEvent> auth = [](const void*, const AuthDidChangeEvent& e) {
    if (e.SignedIn) {
      Engine::SettingsStore::SetString(LAST_LOGIN_KEY, "id");
      Engine::SettingsStore::Save();
    } else {
      UserProfile::ClearProfile();
    }
  };
  static const EventsManager::EventListener<UserInfoDidChangeEvent> info = [](const void*, const UserInfoDidChangeEvent& e) {
    // An unset optional is skipped, but one that holds an empty string is written and blanks the
    // field.
    if (e.DisplayName) UserProfile::Displayname(*e.DisplayName);
    if (e.BirthdayGem) UserProfile::BirthGemId(*e.BirthdayGem);
  };
  EventsManager::RegisterEvent<AuthDidChangeEvent>(auth);
  EventsManager::RegisterEvent<UserInfoDidChangeEvent>(info);
}

// Empty arguments overwrite what is stored. Each setter loads and saves by itself, so this makes
// three separate writes.
void VelmoConnect::SetUserInfos(const std::string& email, const std::string& displayName, const std::string& birthdayGem) {
  UserProfile::Email(email);
  UserProfile::Displayname(displayName);
  UserProfile::BirthGemId(birthdayGem);
}

bool VelmoConnect::IsUserSignedIn() { return Proxy().IsUserSignedIn(); }
bool VelmoConnect::IsEmailVerified() { return Proxy().IsEmailVerified(); }
bool VelmoConnect::IsUserSignedInByEmail() { return Proxy().IsUserSignedInByEmail(); }
bool VelmoConnect::IsVelmoEmail() { return Proxy().IsVelmoEmail(); }
bool VelmoConnect::IsVelmoUser() { return Proxy().IsVelmoUser(); }
std::string VelmoConnect::UserEmail() { return Proxy().UserEmail(); }
std::string VelmoConnect::UserDisplayName() { return Proxy().UserDisplayName(); }

void VelmoConnect::UpdateDisplayName(const std::string& firstName, const std::string& lastName) {
  Proxy().UpdateDisplayName(firstName, lastName, nullptr);
}

// The hook is looked up when the completion runs, so one set or cleared after this call still
// takes effect.
void VelmoConnect::SignOut() {
  static const std::function<void()> completion = [] {
    if (OnSignedOutHook) OnSignedOutHook();
  };
  Proxy().SignOut(completion);
}

std::string UserProfile::Displayname() { return (profile = GetProfile()).displayName; }
std::string UserProfile::Email() { return (profile = GetProfile()).email; }
std::string UserProfile::BirthGemId() { return (profile = GetProfile()).birthGemId; }

// An empty name is only warned about; it is stored all the same.
void UserProfile::Displayname(const std::string& value) {
  if (value.empty()) Engine::Debug::LogWarning("New DisplayName is null or empty");
  Change([&](UserProfile& p) { p.displayName = value; });
}
void UserProfile::Email(const std::string& value) {
  Change([&](UserProfile& p) { p.email = value; });
}
void UserProfile::BirthGemId(const std::string& value) {
  Change([&](UserProfile& p) { p.birthGemId = value; });
}

UserProfile UserProfile::GetProfile() {
  const std::string text = Engine::SettingsStore::GetString(PROFILE_KEY);
  if (text.empty()) return {};
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // fails the check below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  auto field = [&](const char* key) { return json.contains(key) && json[key].is_string(); };
  // The profile is taken whole or not at all: a fourth key, or a number where a string belongs,
  // empties all three fields. The conversions in the return below rely on this check.
  if (!json.is_object() || json.size() != 3 || !field("displayName") || !field("email") || !field("birthGemId")) {
    Engine::Debug::LogWarning("[VelmoConnect] The stored profile does not read; it counts as empty");
    return {};
  }
  // The order follows the declaration of the struct's fields; all three are strings, so a swap
  // would compile unnoticed.
  return {json["displayName"], json["email"], json["birthGemId"]};
}

void UserProfile::ClearProfile() {
  Engine::SettingsStore::DeleteKey(PROFILE_KEY);
  Engine::SettingsStore::Save();
}

}  // namespace Velmo::Connect
