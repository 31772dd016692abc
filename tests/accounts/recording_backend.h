/*
 * Implements both of the account server client's interfaces by delegating to one shared client, so
 * screens given this object still reach the server. Three calls leave a copy of their argument in
 * public optionals before being forwarded: creating an account, changing the newsletter consent
 * and changing the birth gem. Only the e-mail sign-in can be cut short, through a flag that a test
 * sets before the screen signs in.
 */
#pragma once
// The game's client of the account server behind a recorder: every call goes through to it,
// and the tests read what the screens sent (the sign-up payload, the newsletter consent) or make
// the sign-in after a sign-up fail.
#include <optional>
#include <string>

#include "services/accounts/account_server_client.h"

namespace Testing {

class RecordingBackend final : public Velmo::Connect::IConnectionProxy, public Velmo::Connect::IEmailLogger {
 public:
  using SignInError = Velmo::Connect::SignInError;
  // Keeps a reference, not a copy, so the client must outlive the recorder.
  explicit RecordingBackend(Velmo::Connect::AccountServerClient& client) : client_(client) {}

  // Empty until the first call, then overwritten by each later one, so a test sees the last value
  // sent. For the consent this separates "never sent" (no value) from "sent as refused" (false).
  std::optional<Velmo::Connect::SignUpPayload> signUpPayload;
  std::optional<bool> newsletterConsent;
  std::optional<std::string> birthGemId;
  bool failSignIn = false;

  void UpdateDisplayName(const std::string& name, Velmo::Connect::UpdateUserInfoCallback cb) override {
    client_.UpdateDisplayName(name, std::move(cb));
  }
  void UpdateDisplayName(const std::string& name, const std::string& surname,
                         Velmo::Connect::UpdateUserInfoCallback cb) override {
    client_.UpdateDisplayName(name, surname, std::move(cb));
  }
  void UpdateBirthGemId(const std::string& id) override {
    birthGemId = id;
    client_.UpdateBirthGemId(id);
  }
  void UpdateNewsletterConsent(bool consent) override {
    newsletterConsent = consent;
    client_.UpdateNewsletterConsent(consent);
  }
  void SignOut(std::function<void()> done) override { client_.SignOut(std::move(done)); }
  bool IsUserSignedIn() const override { return client_.IsUserSignedIn(); }
  bool IsVelmoEmail() const override { return client_.IsVelmoEmail(); }
  bool IsVelmoUser() const override { return client_.IsVelmoUser(); }
  bool IsEmailVerified() const override { return client_.IsEmailVerified(); }
  bool IsUserSignedInByEmail() const override { return client_.IsUserSignedInByEmail(); }
  void DeleteAccount(Velmo::Connect::DeleteAccountCallback cb) override { client_.DeleteAccount(std::move(cb)); }
  std::string UserEmail() const override { return client_.UserEmail(); }
  std::string UserDisplayName() const override { return client_.UserDisplayName(); }
  void RegisterForRemoteNotification() override { client_.RegisterForRemoteNotification(); }

  void EmailSignIn(const std::string& email, const std::string& password, Velmo::Connect::SignInCallback cb) override {
    // Answers through the callback before EmailSignIn returns, and the client never hears of the
    // attempt. CreateAccount ignores the flag, so a sign-up can still go through while the sign-in
    // after it is refused.
    if (failSignIn) return cb(false, "refused by the test", SignInError::Unknown);
    client_.EmailSignIn(email, password, std::move(cb));
  }
  void CreateAccount(const Velmo::Connect::SignUpPayload& payload, Velmo::Connect::SignUpCallback cb) override {
    // Recorded before forwarding, so the payload can be read whatever the server answers.
    signUpPayload = payload;
    client_.CreateAccount(payload, std::move(cb));
  }
  void Reauthenticate(const std::string& password, Velmo::Connect::ReauthenticateCallback cb) override {
    client_.Reauthenticate(password, std::move(cb));
  }
  void UpdatePassword(const std::string& password, Velmo::Connect::UpdatePasswordCallback cb) override {
    client_.UpdatePassword(password, std::move(cb));
  }
  void SendPasswordResetEmail(const std::string& email, Velmo::Connect::PasswordResetCallback cb) override {
    client_.SendPasswordResetEmail(email, std::move(cb));
  }
  void SendEmailVerification() override { client_.SendEmailVerification(); }

 private:
  Velmo::Connect::AccountServerClient& client_;
};

}  // namespace Testing
